/*
 * Keeps a tree of folders and files in memory and copies it into a tree view. Each item can own a
 * list of child items, and each list knows its storage and the item it belongs to, which is how an
 * item finds its parent. The storage owns the top list, FDrive. Views receive plain pointers to
 * the items, so a view must be refilled once the items behind it are gone.
 */
#include "costing/foldertree.h"

#include <algorithm>

namespace kastro {

TFolderItem::~TFolderItem() = default;

void TFolderItem::Assign(const TFolderItem* Source)
{
    if (!Source)
        return;
    // Path, type and tag are copied; the children and the place in the tree stay those of the
    // target.
    FFileName = Source->FFileName;
    FItemType = Source->FItemType;
    FTag = Source->FTag;
}

TFolderItem* TFolderItem::ParentFolder() const
{
    return fCollection ? fCollection->Folder() : nullptr;
}

TFolderStorage* TFolderItem::FolderStorage() const
{
    return fCollection ? fCollection->FolderStorage() : nullptr;
}

std::string TFolderItem::Name() const
{
    // A colon ends the path as well, so "C:plan.txt" gives "plan". Only files lose their ending,
    // and only the last one: "a/b.c.txt" becomes "b.c", while a folder "a/b.v2" stays "b.v2".
    const std::size_t cut = FFileName.find_last_of("/\\:");
    std::string name = cut == std::string::npos ? FFileName : FFileName.substr(cut + 1);
    if (FItemType == TFolderItemType::fiFile)
        if (const std::size_t dot = name.rfind('.'); dot != std::string::npos)
            name.erase(dot);
    return name;
}

TFolderItem* TFolderItems::Add()
{
    return Insert(Count());
}

TFolderItem* TFolderItems::Insert(int Index)
{
    // An index out of range is pulled to the nearest end: in a list of three, 9 appends and -1
    // inserts at the front.
    const std::size_t at = std::size_t(std::clamp(Index, 0, Count()));
    return items_.insert(items_.begin() + std::ptrdiff_t(at), FolderItemClass())->get();
}

// ---------------------------------------------------------------- TFolderStorage

TFolderStorage::TFolderStorage() : FDrive(TFolderStorage::CreateDriveItems()) {}

TFolderStorage::~TFolderStorage() = default;

void TFolderStorage::Reset()
{
    // Destroys the old tree before the new one is made and loaded. Item pointers obtained earlier,
    // including those stored in a view, are invalid from here on.
    FDrive.reset();
    FDrive = CreateDriveItems();
    Load();
}

std::unique_ptr<TFolderItems> TFolderStorage::CreateDriveItems()
{
    return std::make_unique<TFolderItems>(this, nullptr);
}

std::unique_ptr<TFolderItems> TFolderStorage::CreateFolderItems(TFolderItem* parent)
{
    return std::make_unique<TFolderItems>(this, parent);
}

TFolderItem* TFolderStorage::CreateFolder(TFolderItem* ci, const std::string& /*FolderName*/)
{
    // No parent means the top level. Otherwise the parent's child list is created on first use, so
    // an item that never got a child has a null FFolder.
    if (!ci)
        return FDrive->Add();
    if (!ci->FFolder)
        ci->FFolder = std::make_unique<TFolderItems>(this, ci);
    return ci->FFolder->Add();
}

void TFolderStorage::FillTree(IFolderTreeView* TreeView)
{
    if (!TreeView)
        return;
    TreeView->BeginUpdate();
    TreeView->Clear();
    // A null parent node makes the items of FDrive the roots of the view.
    AddItems(*TreeView, nullptr, *FDrive);
    TreeView->EndUpdate();
}

void TFolderStorage::AddItems(IFolderTreeView& view, IFolderTreeView::Node* parent, const TFolderItems& items) const
{
    constexpr int kKeepImage = -2;
    for (int i = 0; i < items.Count(); ++i) {
        TFolderItem* item = items.Items(i);
        IFolderTreeView::Node* node = view.AddChild(parent, item->Name());
        if (view.HasImages())
            switch (item->ItemType()) {
            case TFolderItemType::fiFolder: view.SetImages(node, 0, 0, 0, -1); break;
            case TFolderItemType::fiVirtualFolder: view.SetImages(node, 2, 2, 2, -1); break;
            case TFolderItemType::fiFile: view.SetImages(node, 1, kKeepImage, 1, 1); break;
            }
        // The node refers to the item without owning it, so the storage must outlive the use of
        // this data.
        view.SetData(node, item);
        // Recurses one level per nested folder; a file is not descended into even if it has a
        // child list.
        if (item->ItemType() != TFolderItemType::fiFile && item->Folder())
            AddItems(view, node, *item->Folder());
    }
}

// These versions change nothing and report failure: false here and for Download, null for Upload.
bool TFolderStorage::Delete(TFolderItem*) { return false; }
bool TFolderStorage::Delete(const std::string&) { return false; }
bool TFolderStorage::Download(TFolderItem*, const std::string&) { return false; }
bool TFolderStorage::Download(const std::string&, const std::string&) { return false; }
TFolderItem* TFolderStorage::Upload(TFolderItem*, const std::string&) { return nullptr; }
TFolderItem* TFolderStorage::Upload(TFolderItem*, const std::string&, const std::string&) { return nullptr; }
TFolderItem* TFolderStorage::Upload(const std::string&, const std::string&) { return nullptr; }

} // namespace kastro
