#pragma once
// Running-length sums of worktops, plinths and upstands: in an offer they are sold by
// the metre, so the single-board elements of a list are replaced by summed elements,
// one per group of pieces of one material, thickness and width (a width range for
// worktops), whose width is the summed length and whose price the summed price.

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TSummedElement;
class Tdaska;

// One group of pieces.
struct TParts_Record {
    void AddToList(TElement* element) { Parts.push_back(element); }

    std::vector<TElement*> Parts;
    long double CompareMinDim = 0, CompareMaxDim = 0;  // 0: no bound
    long double CompareDebljina = 0;
    int CompareMaterial = 0;
    long double Duzina = 0;
    long double Cijena = 0;
    TSummedElement* CreatedElement = nullptr;
};

// The summer of one kind.
class TLengthSumAbstract {
public:
    TLengthSumAbstract() = default;
    virtual ~TLengthSumAbstract();
    TLengthSumAbstract(const TLengthSumAbstract&) = delete;
    TLengthSumAbstract& operator=(const TLengthSumAbstract&) = delete;

    // Builds and sums the groups and makes the summed elements.
    void MakeWidthGroups();

    virtual double GetLength(const Tdaska& board) const;
    virtual double GetWidth(const Tdaska& board) const;
    virtual void SetWidthGroup(TParts_Record& group, double width) const = 0;
    virtual void MakeSummedElements() = 0;
    virtual void CollectParts(const std::vector<TElement*>& list) = 0;
    virtual bool FitsGroup(TElement& element, const TParts_Record& group) const = 0;

    std::vector<TElement*> fRPList;
    std::vector<TParts_Record> PartsList;

protected:
    // The single-board elements of the kind among the top-level elements of the list.
    void CollectOfKind(const std::vector<TElement*>& list, int kind);
    // Makes each group's summed element, named "caption width, material" (or
    // "caption, material"), with the sizes of a worktop or of a plinth and upstand.
    void MakeElements(const std::string& caption, int kind, bool worktop, bool namedByWidth);

private:
    std::vector<std::unique_ptr<TSummedElement>> fCreated;
};

class TRadnaPloca_Sum_Length : public TLengthSumAbstract {
public:
    explicit TRadnaPloca_Sum_Length(const std::vector<TElement*>& list) { CollectParts(list); }
    void SetWidthGroup(TParts_Record& group, double width) const override;
    void MakeSummedElements() override;
    void CollectParts(const std::vector<TElement*>& list) override;
    bool FitsGroup(TElement& element, const TParts_Record& group) const override;
};

class TCokla_Sum_Length : public TLengthSumAbstract {
public:
    explicit TCokla_Sum_Length(const std::vector<TElement*>& list) { CollectParts(list); }
    void SetWidthGroup(TParts_Record& group, double width) const override;
    void MakeSummedElements() override;
    void CollectParts(const std::vector<TElement*>& list) override;
    bool FitsGroup(TElement& element, const TParts_Record& group) const override;
};

class TAlzatina_Sum_Length : public TCokla_Sum_Length {
public:
    explicit TAlzatina_Sum_Length(const std::vector<TElement*>& list) : TCokla_Sum_Length({}) { CollectParts(list); }
    void MakeSummedElements() override;
    void CollectParts(const std::vector<TElement*>& list) override;
};

class TSumm_Worker {
public:
    explicit TSumm_Worker(const std::vector<TElement*>* list = nullptr);
    ~TSumm_Worker();
    void SetList(const std::vector<TElement*>* list);
    void DoSumAll();
    void SumRadnaPloca();
    void SumCokla();
    void SumAlzatina();
    // The list after summing; summed elements live as long as the worker.
    const std::vector<TElement*>& List() const { return fList; }

private:
    void Replace(std::unique_ptr<TLengthSumAbstract> summer);

    std::vector<std::unique_ptr<TLengthSumAbstract>> fSummObjects;
    std::vector<TElement*> fList;
};

} // namespace kastro
