/*
 * Exercises a tree of folders, virtual folders and template files: display names, sub-collections,
 * drawing into a view, reloading and assigning. Items are made through the storage, which keeps
 * the top level in Drive() and deeper levels in each item's Folder(). FillTree walks that
 * structure and drives a view, which RecordingFolderView replaces with a flat list that the tests
 * can compare. CountingCategoryStorage overrides the loading step to show when Reset runs it.
 */
#include "costing/foldertree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kastro {

namespace {

// Records what FillTree does, one line per node: depth, text and images. Its nodes
// are indexes into that list, offset by one.
class RecordingFolderView : public IFolderTreeView {
public:
    explicit RecordingFolderView(bool images) : images_(images) {}
    // Begin and end calls cancel out, so a count of zero after FillTree proves that they were
    // paired.
    void BeginUpdate() override { ++updates; }
    void EndUpdate() override { --updates; }
    void Clear() override { nodes.clear(); }
    Node* AddChild(Node* parent, const std::string& text) override
    {
        // A null parent means a top-level node at depth 0; otherwise the depth is one more than
        // that of the parent's entry.
        const int depth = parent ? nodes[Index(parent)].depth + 1 : 0;
        nodes.push_back({depth, text, "", nullptr});
        // The size after the insertion is the index plus one, so the first node is 1 and null
        // stays free to mean "no parent".
        return reinterpret_cast<Node*>(nodes.size());
    }
    bool HasImages() const override { return images_; }
    void SetImages(Node* node, int image, int expanded, int selected, int state) override
    {
        nodes[Index(node)].images = std::to_string(image) + "," + std::to_string(expanded) + "," +
                                    std::to_string(selected) + "," + std::to_string(state);
    }
    void SetData(Node* node, TFolderItem* item) override { nodes[Index(node)].item = item; }

    struct Entry {
        int depth;
        std::string text, images;
        TFolderItem* item;
    };
    std::vector<Entry> nodes;
    int updates = 0;

private:
    // Takes the offset off again. A null node would wrap round to a huge index, which is why
    // AddChild tests the parent first.
    static std::size_t Index(Node* node) { return reinterpret_cast<std::size_t>(node) - 1; }
    bool images_;
};

TFolderItem* MakeFolderTreeItem(TFolderStorage& storage, TFolderItem* parent, TFolderItemType type,
                                const std::string& file)
{
    // The text passed to CreateFolder does not become the file name, so kind and file name are set
    // afterwards.
    TFolderItem* item = storage.CreateFolder(parent, "ignored");
    item->SetItemType(type);
    item->SetFileName(file);
    return item;
}

// A storage whose loading step adds a category with one template.
class CountingCategoryStorage : public TCategoryFileNameStorage {
public:
    int loads = 0;

protected:
    // Runs on Reset and not on construction, as the zero load count of a new storage shows.
    void LoadItems() override
    {
        ++loads;
        TFolderItem* cat = MakeFolderTreeItem(*this, nullptr, TFolderItemType::fiVirtualFolder, "HR");
        MakeFolderTreeItem(*this, cat, TFolderItemType::fiFile, "/t/Ponuda.fr3");
    }
};

TEST(FolderTree, DisplayNames)
{
    TFolderStorage storage;
    // Files lose their path and only the last extension, so "a.b.fr3" gives "a.b", while a folder
    // such as "old.v2" keeps its dot. Slash, backslash and the drive colon all end the path.
    const struct {
        TFolderItemType type;
        const char* file;
        const char* name;
    } cases[] = {
        {TFolderItemType::fiFile, "/reports/HR/Ponuda.fr3", "Ponuda"},
        {TFolderItemType::fiFile, "C:\\rep\\a.b.fr3", "a.b"},
        {TFolderItemType::fiFile, "/reports/README", "README"},
        {TFolderItemType::fiFolder, "/reports/old.v2", "old.v2"},
        {TFolderItemType::fiVirtualFolder, "Hrvatski", "Hrvatski"},
        {TFolderItemType::fiFile, "D:Ponuda.fr3", "Ponuda"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeFolderTreeItem(storage, nullptr, c.type, c.file)->Name(), c.name) << c.file;
}

TEST(FolderTree, CreateFolderBuildsSubCollectionsOnDemand)
{
    TFolderStorage storage;
    TFolderItem* root = storage.CreateFolder(nullptr, "A");
    EXPECT_EQ(storage.Drive()->Count(), 1);
    EXPECT_EQ(root->ItemType(), TFolderItemType::fiFile);
    EXPECT_TRUE(root->FileName().empty());
    // An item without children has no sub-collection at all, so callers must expect null here.
    EXPECT_EQ(root->Folder(), nullptr);
    EXPECT_EQ(root->ParentFolder(), nullptr);
    TFolderItem* first = storage.CreateFolder(root, "B");
    TFolderItems* sub = root->Folder();
    ASSERT_NE(sub, nullptr);
    TFolderItem* second = storage.CreateFolder(root, "C");
    // The second child goes into the collection made for the first; a new one would leave the
    // pointer "sub" outdated.
    EXPECT_EQ(root->Folder(), sub);
    EXPECT_EQ(sub->Count(), 2);
    EXPECT_EQ(second->ParentFolder(), root);
    EXPECT_EQ(first->FolderStorage(), &storage);
}

TEST(FolderTree, FillTreeDepthFirstWithImagesByKind)
{
    TFolderStorage storage;
    TFolderItem* folder = MakeFolderTreeItem(storage, nullptr, TFolderItemType::fiFolder, "/r/Ponude");
    MakeFolderTreeItem(storage, folder, TFolderItemType::fiFile, "/r/Ponude/A.fr3");
    TFolderItem* virt = MakeFolderTreeItem(storage, folder, TFolderItemType::fiVirtualFolder, "EN");
    MakeFolderTreeItem(storage, virt, TFolderItemType::fiFile, "/r/B.fr3");
    MakeFolderTreeItem(storage, nullptr, TFolderItemType::fiFolder, "/r/Empty");
    MakeFolderTreeItem(storage, nullptr, TFolderItemType::fiFile, "/r/C.fr3");

    RecordingFolderView view(true);
    // This leftover node must be gone afterwards, which shows that FillTree clears the view before
    // adding.
    view.nodes.push_back({0, "stale", "", nullptr});
    storage.FillTree(&view);
    EXPECT_EQ(view.updates, 0);
    std::vector<std::string> lines;
    for (const auto& n : view.nodes)
        lines.push_back(std::to_string(n.depth) + " " + n.text + " " + n.images);
    // Each line is depth, name, then image, expanded, selected and state. Folders give 0,0,0,-1,
    // virtual folders 2,2,2,-1 and files 1,-2,1,1. B lies in EN, which lies in Ponude, hence its
    // depth of 2, and a folder's children come before its next sibling.
    EXPECT_EQ(lines, (std::vector<std::string>{"0 Ponude 0,0,0,-1", "1 A 1,-2,1,1", "1 EN 2,2,2,-1", "2 B 1,-2,1,1",
                                               "0 Empty 0,0,0,-1", "0 C 1,-2,1,1"}));
    EXPECT_EQ(view.nodes[0].item, folder);

    RecordingFolderView plain(false);
    storage.FillTree(&plain);
    ASSERT_EQ(plain.nodes.size(), 6u);
    // A view that reports no images gets no SetImages call, so the text keeps its empty start
    // value.
    EXPECT_EQ(plain.nodes[2].images, "");
    storage.FillTree(nullptr);

    TFolderStorage empty;
    // Filling from an empty storage still clears the six nodes left by the earlier fill.
    empty.FillTree(&view);
    EXPECT_TRUE(view.nodes.empty());
}

TEST(FolderTree, ResetRunsTheLoadingStepAgain)
{
    CountingCategoryStorage storage;
    EXPECT_EQ(storage.loads, 0);
    EXPECT_EQ(storage.Drive()->Count(), 0);
    storage.Reset();
    // Two loads but a single category afterwards: Reset empties the tree before it loads, or the
    // categories would pile up.
    storage.Reset();
    EXPECT_EQ(storage.loads, 2);
    ASSERT_EQ(storage.Drive()->Count(), 1);
    EXPECT_EQ(storage.Drive()->Items(0)->Folder()->Items(0)->Name(), "Ponuda");

    TFolderStorage base;
    base.CreateFolder(nullptr, "x");
    // The base storage's loading step adds nothing, so Reset just removes "x".
    base.Reset();
    EXPECT_EQ(base.Drive()->Count(), 0);
    EXPECT_FALSE(base.Delete("x"));
    EXPECT_EQ(base.Upload(nullptr, "x"), nullptr);
}

TEST(FolderTree, AssignCopiesNameKindAndTagOnly)
{
    TFolderStorage storage;
    TFolderItem* source = MakeFolderTreeItem(storage, nullptr, TFolderItemType::fiFolder, "/a");
    source->SetTag(7);
    source->SetLocalFileName("/local/a");
    TFolderItem* target = MakeFolderTreeItem(storage, nullptr, TFolderItemType::fiFile, "/b");
    storage.CreateFolder(target, "child");
    target->Assign(source);
    EXPECT_EQ(target->FileName(), "/a");
    EXPECT_EQ(target->ItemType(), TFolderItemType::fiFolder);
    EXPECT_EQ(target->Tag(), 7);
    // The local file name stays with the source, and the target keeps its own child below.
    EXPECT_TRUE(target->LocalFileName().empty());
    ASSERT_NE(target->Folder(), nullptr);
    EXPECT_EQ(target->Folder()->Count(), 1);
    // A null source leaves the target as it was instead of resetting it.
    target->Assign(nullptr);
    EXPECT_EQ(target->Tag(), 7);
}

} // namespace
} // namespace kastro
