#pragma once
// An open travelling-salesman tour over the nodes of a graph: it starts at node 0
// and does not come back. The nearest-neighbour construction gives a first tour and
// 2-opt exchanges shorten it until no exchange helps. Costs are integers from a
// callback, kept in an N x N matrix while that stays small and asked for again on
// every test above that, so a large group never fails allocating the matrix.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace kastro {

// Groups above this many nodes compute their costs on demand.
constexpr int kTspMatrixLimit = 2001;

template <class T>
class TTPSraph {
public:
    using TcalcCost = std::function<int(const T& Left, const T& Right)>;

    void Add(const T& value) { fData.push_back(value); }
    const T& getData(int index) const { return fData[index]; }
    int Count() const { return static_cast<int>(fData.size()); }
    // Above this many nodes no matrix is kept.
    void SetMatrixLimit(int value) { fMatrixLimit = value; }

    // Fills the matrix (diagonal 0) when the graph is small enough and a callback is set.
    void Prepare(const TcalcCost& calc)
    {
        fCalc = calc;
        fCosts.clear();
        const auto n = static_cast<std::size_t>(Count());
        if (!calc || Count() > fMatrixLimit)
            return;
        fCosts.assign(n * n, 0);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
                if (i != j)
                    fCosts[i * n + j] = calc(fData[i], fData[j]);
    }
    // Travel cost from node i to node j; 0 without a callback.
    int Cost(int i, int j) const
    {
        if (!fCosts.empty())
            return fCosts[static_cast<std::size_t>(i) * fData.size() + static_cast<std::size_t>(j)];
        return i == j || !fCalc ? 0 : fCalc(fData[i], fData[j]);
    }

private:
    std::vector<T> fData;
    std::vector<int> fCosts;
    TcalcCost fCalc;
    int fMatrixLimit = kTspMatrixLimit;
};

template <class T>
class TSPAbstract {
public:
    using TcalcCost = typename TTPSraph<T>::TcalcCost;

    virtual ~TSPAbstract() = default;

    void Add(const T& value) { fTPSraph.Add(value); }
    // Solves and records how long it took.
    void Run()
    {
        const auto start = std::chrono::steady_clock::now();
        Solve();
        fRunTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
                       .count();
    }
    // Appends the node values in tour order, start node included.
    void GetResultList(std::vector<T>* aList) const
    {
        if (!aList)
            throw std::invalid_argument("List nil");
        for (int node : S)
            aList->push_back(fTPSraph.getData(node));
    }
    // The sum of the costs along consecutive entries of aPath.
    long long getCost(const std::vector<int>& aPath) const
    {
        long long sum = 0;
        for (std::size_t k = 1; k < aPath.size(); ++k)
            sum += fTPSraph.Cost(aPath[k - 1], aPath[k]);
        return sum;
    }

    const std::vector<int>& Rezultat() const { return S; }
    TTPSraph<T>& Graph() { return fTPSraph; }
    void SetOnCalcCost(TcalcCost value) { fOncalcCost = std::move(value); }
    // Microseconds of the last Run.
    std::int64_t ExecTime() const { return fRunTime; }

protected:
    virtual void Solve() = 0;
    // Costs, cleared visited flags and a tour of N entries.
    void Prepare()
    {
        fTPSraph.Prepare(fOncalcCost);
        fVisited.assign(static_cast<std::size_t>(fTPSraph.Count()), false);
        S.assign(static_cast<std::size_t>(fTPSraph.Count()), 0);
    }
    int Cost(int i, int j) const { return fTPSraph.Cost(i, j); }

    std::vector<bool> fVisited;
    std::vector<int> S;

private:
    TTPSraph<T> fTPSraph;
    TcalcCost fOncalcCost;
    std::int64_t fRunTime = 0;
};

// Nearest neighbour from node 0; on equal cost the lowest index wins.
template <class T>
class THeurAlgoritam : public TSPAbstract<T> {
protected:
    void Solve() override
    {
        this->Prepare();
        Construct();
    }
    void Construct()
    {
        const int n = this->Graph().Count();
        if (n == 0)
            return;
        this->fVisited[0] = true;
        int current = 0;
        for (int k = 0;; ++k) {
            int best = -1, bestCost = 0;
            for (int j = 1; j < n; ++j) {
                if (this->fVisited[static_cast<std::size_t>(j)])
                    continue;
                const int c = this->Cost(current, j);
                if (best < 0 || c < bestCost) {
                    best = j;
                    bestCost = c;
                }
            }
            if (best < 0)
                return;
            this->fVisited[static_cast<std::size_t>(best)] = true;
            this->S[static_cast<std::size_t>(k + 1)] = best;
            current = best;
        }
    }
};

// The nearest-neighbour tour, then 2-opt passes until one finds nothing. The start
// and the last node of the first tour never move.
template <class T>
class TOPTAlgoritam : public THeurAlgoritam<T> {
public:
    int SwapCount() const { return fSwapCount; }

protected:
    void Solve() override
    {
        this->Prepare();
        this->Construct();
        fSwapCount = 0;
        while (Pass())
            ++fSwapCount;
    }

private:
    // The first j whose exchange lowers the cost strictly reverses S[i+1..j].
    bool Improve(int i)
    {
        std::vector<int>& S = this->S;
        const int L = static_cast<int>(S.size());
        const int a = S[i], b = S[i + 1];
        const int ab = this->Cost(a, b);
        for (int j = i + 2; j <= L - 2; ++j) {
            const int c = S[j], d = S[j + 1];
            if (this->Cost(a, c) + this->Cost(b, d) < ab + this->Cost(c, d)) {
                std::reverse(S.begin() + i + 1, S.begin() + j + 1);
                return true;
            }
        }
        return false;
    }
    bool Pass()
    {
        const int L = static_cast<int>(this->S.size());
        if (L < 4)
            return false;
        bool any = false;
        for (int i = 0; i <= L - 4; ++i)
            while (Improve(i)) {
                ++fSwapCount;
                any = true;
            }
        return any;
    }

    int fSwapCount = 0;
};

} // namespace kastro
