// Writes and reads back a tree of 100,000 positioned objects through the property
// stream; the bytes per second of each direction are the figures to watch.

#include "foundation/positionobject.h"

#include <benchmark/benchmark.h>

using namespace kastro;

namespace {

// The root is included in this number.
constexpr int kNodes = 100000;

// A positioned object that stores its name, its five vectors and its children.
class Node : public TPositonObject {
public:
    using TPositonObject::TPositonObject;
    const char* ClassName() const override { return "Node"; }

    // The names written here must match those ReadMyProperty tests for. Children are written
    // inside their parent's record, so saving recurses down the tree, which at eight children per
    // node is only six levels below the root.
    void WriteMyProperties(TcWriter& w) override
    {
        w.WritePropertyName("nm");
        w.WriteString(Name());
        WriteVector(w, "p", Position());
        WriteVector(w, "r", Rotation());
        WriteVector(w, "d", Direction());
        WriteVector(w, "u", Up());
        WriteVector(w, "s", Scale());
        w.WritePropertyName("ch");
        w.WriteInteger(static_cast<std::int32_t>(Children().Count()));
        w.WriteListBegin();
        for (TFileWorker* c : Children().List())
            c->WriteMyObject(w);
        w.WriteListEnd();
    }

    // A name not handled here goes on to the base class.
    void ReadMyProperty(const std::string& name, TcReader& r) override
    {
        if (name == "nm")
            SetName(r.ReadString());
        else if (name == "p")
            ReadVector(r, Position());
        else if (name == "r")
            ReadVector(r, Rotation());
        else if (name == "d")
            ReadVector(r, Direction());
        else if (name == "u")
            ReadVector(r, Up());
        else if (name == "s")
            ReadVector(r, Scale());
        else if (name == "ch")
            ReadChildren(r);
        else
            TPositonObject::ReadMyProperty(name, r);
    }

private:
    // Four floats as 16 bytes, with no length stored, so ReadVector must read exactly the same
    // amount.
    static void WriteVector(TcWriter& w, std::string_view name, const TXYZObject& v)
    {
        w.WritePropertyName(name);
        w.Write(&v.AsVector().x, 16);
    }
    static void ReadVector(TcReader& r, TXYZObject& v)
    {
        Vec4f value;
        r.Read(&value.x, 16);
        v.SetDirectVector(value);
    }
    void ReadChildren(TcReader& r)
    {
        // The count is read only to move past it; the end of the list decides when to stop.
        r.ReadInteger();
        r.ReadListBegin();
        while (!r.EndOfList()) {
            // The class name comes first in each child's record and selects the factory, so "Node"
            // must be registered before loading.
            std::unique_ptr<TFileWorker> made = CreatePersistent(r.ReadObjectName(), this);
            auto* child = dynamic_cast<TPositonObject*>(made.get());
            // Catches an object of another kind as well as a null result. Until release() the
            // unique_ptr still holds the object, so the throw frees it.
            if (!child)
                throw ReadError("Invalid property value");
            made.release();
            // The child joins the tree before its properties are read. Reading them comes back to
            // this method for its own children.
            AddChild(child);
            child->ReadMyObjectProperties(r);
        }
        r.ReadListEnd();
    }
};

std::unique_ptr<Node> MakeTree()
{
    // ReadTree depends on this registration too, and gets it by building its source tree here.
    RegisterPersistentClass("Node", [](TFileWorker* owner) { return std::make_unique<Node>(owner); });
    auto root = std::make_unique<Node>();
    std::vector<Node*> nodes{root.get()};
    nodes.reserve(kNodes);
    for (int i = 1; i < kNodes; ++i) {
        // Node i hangs under node (i - 1) / 8: nodes 1 to 8 under the root, 9 to 16 under node 1.
        // Parents come before their children, so the parent is already in the vector.
        auto* n = new Node(nodes[(i - 1) / 8]);
        n->SetName("Daska " + std::to_string(i));
        n->Position().SetDirectVector({i * 0.5f, 18, -i * 0.25f, 1});
        nodes[(i - 1) / 8]->AddChild(n);
        nodes.push_back(n);
    }
    return root;
}

void WriteTree(benchmark::State& state)
{
    const auto root = MakeTree();
    std::int64_t bytes = 0;
    MemoryStream stream;  // kept across iterations: its capacity is not what is measured
    for (auto _ : state) {
        stream.Clear();
        root->SaveTostream(stream);
        bytes = stream.Size();
        benchmark::DoNotOptimize(stream.Bytes().data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["record_bytes"] = static_cast<double>(bytes);
}

void ReadTree(benchmark::State& state)
{
    MemoryStream stream;
    // The source tree is a temporary, freed at the end of this statement and so before timing
    // starts.
    MakeTree()->SaveTostream(stream);
    for (auto _ : state) {
        // Saving, and each load, leaves the position past the data, so every pass must rewind.
        stream.Seek(0);
        Node root;
        root.LoadFromStream(stream);
        // A cheap check that the load worked: the root's children are nodes 1 to 8.
        if (root.Children().Count() != 8)
            state.SkipWithError("the tree did not read back");
        state.PauseTiming();  // freeing the tree is not reading
        // Clearing while the clock is stopped leaves just an empty root to be destroyed in
        // measured time at the end of the pass.
        root.Children().Clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * stream.Size());
}

} // namespace

BENCHMARK(WriteTree)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadTree)->Unit(benchmark::kMillisecond);
