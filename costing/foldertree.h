#pragma once
// The in-memory folder tree behind the report window's template list: real folders,
// files and virtual folders that group templates by a category. A storage owns the
// root collection; the loading step of a derived storage fills it. FillTree hands the
// tree to a tree view through the small node interface below.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TFolderItems;
class TFolderStorage;

enum class TFolderItemType : std::uint8_t { fiFile = 0, fiFolder = 1, fiVirtualFolder = 2 };

class TFolderItem {
public:
    explicit TFolderItem(TFolderItems* collection) : fCollection(collection) {}
    virtual ~TFolderItem();
    TFolderItem(const TFolderItem&) = delete;
    TFolderItem& operator=(const TFolderItem&) = delete;

    // File name, kind and tag of another item; the sub-collection and the rest stay.
    virtual void Assign(const TFolderItem* Source);

    const std::string& LocalFileName() const { return FLocalFileName; }
    void SetLocalFileName(const std::string& value) { FLocalFileName = value; }
    TFolderItems* Folder() const { return FFolder.get(); }
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& value) { FFileName = value; }
    TFolderItemType ItemType() const { return FItemType; }
    void SetItemType(TFolderItemType value) { FItemType = value; }
    std::int32_t Tag() const { return FTag; }
    void SetTag(std::int32_t value) { FTag = value; }
    const std::vector<std::uint8_t>* Data() const { return fData.get(); }
    const std::vector<std::uint8_t>* Image() const { return fImage.get(); }

    TFolderItems* Collection() const { return fCollection; }
    // The item whose sub-collection holds this one; null in the root.
    TFolderItem* ParentFolder() const;
    TFolderStorage* FolderStorage() const;
    // The last path component; a file's without its extension.
    std::string Name() const;

private:
    friend class TFolderStorage;
    TFolderItems* fCollection;
    std::string FLocalFileName;
    std::unique_ptr<TFolderItems> FFolder;
    std::string FFileName;
    TFolderItemType FItemType = TFolderItemType::fiFile;
    std::int32_t FTag = 0;
    std::unique_ptr<std::vector<std::uint8_t>> fData, fImage;
};

class TFolderItems {
public:
    TFolderItems(TFolderStorage* AOwner, TFolderItem* AFolder) : FFolderStorage(AOwner), FFolder(AFolder) {}
    virtual ~TFolderItems() = default;
    TFolderItems(const TFolderItems&) = delete;
    TFolderItems& operator=(const TFolderItems&) = delete;

    TFolderItem* Add();
    TFolderItem* Insert(int Index);
    int Count() const { return int(items_.size()); }
    TFolderItem* Items(int index) const { return items_[std::size_t(index)].get(); }
    TFolderItem* Folder() const { return FFolder; }
    TFolderStorage* FolderStorage() const { return FFolderStorage; }
    std::int32_t Tag() const { return FTag; }
    void SetTag(std::int32_t value) { FTag = value; }

protected:
    // The item class of the collection; a derived collection makes derived items.
    virtual std::unique_ptr<TFolderItem> FolderItemClass() { return std::make_unique<TFolderItem>(this); }

private:
    TFolderStorage* FFolderStorage;
    TFolderItem* FFolder;
    std::int32_t FTag = 0;
    std::vector<std::unique_ptr<TFolderItem>> items_;
};

// What FillTree needs of a tree view. Nodes are the view's own; null is the top.
class IFolderTreeView {
public:
    struct Node;
    virtual ~IFolderTreeView() = default;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void Clear() = 0;
    virtual Node* AddChild(Node* parent, const std::string& text) = 0;
    // The view has an image list: node images are set.
    virtual bool HasImages() const = 0;
    // `expanded` < -1 leaves the expanded image as it is; -1 is none.
    virtual void SetImages(Node* node, int image, int expanded, int selected, int state) = 0;
    virtual void SetData(Node* node, TFolderItem* item) = 0;
};

class TFolderStorage {
public:
    // An empty root made by this class's CreateDriveItems; nothing is loaded.
    TFolderStorage();
    virtual ~TFolderStorage();
    TFolderStorage(const TFolderStorage&) = delete;
    TFolderStorage& operator=(const TFolderStorage&) = delete;

    TFolderItems* Drive() const { return FDrive.get(); }
    const std::string& InitialFolder() const { return fInitialFolder; }
    void SetInitialFolder(const std::string& value) { fInitialFolder = value; }
    // A new tree: the old one is discarded, then the loading step runs.
    void Reset();

    virtual std::unique_ptr<TFolderItems> CreateDriveItems();
    virtual std::unique_ptr<TFolderItems> CreateFolderItems(TFolderItem* parent);
    virtual void FillTree(IFolderTreeView* TreeView);
    virtual void Load() {}
    // A new item of kind file with no name, in the root or in ci's sub-collection.
    virtual TFolderItem* CreateFolder(TFolderItem* ci, const std::string& FolderName);
    // The storage hooks; a storage of this program supports none of them.
    virtual bool Delete(TFolderItem* ci);
    virtual bool Delete(const std::string& FileName);
    virtual bool Download(TFolderItem* ci, const std::string& TargetFile);
    virtual bool Download(const std::string& FileName, const std::string& TargetFile);
    virtual TFolderItem* Upload(TFolderItem* Folder, const std::string& FileName);
    virtual TFolderItem* Upload(TFolderItem* Folder, const std::string& FileName, const std::string& Description);
    virtual TFolderItem* Upload(const std::string& FolderName, const std::string& FileName);

private:
    void AddItems(IFolderTreeView& view, IFolderTreeView::Node* parent, const TFolderItems& items) const;

    std::unique_ptr<TFolderItems> FDrive;
    std::string fInitialFolder;
};

// A storage whose loading step files templates under categories ("name=value" lines).
class TCategoryFileNameStorage : public TFolderStorage {
public:
    std::vector<std::string>& Categoryes() { return fCategoryes; }
    void Load() override { LoadItems(); }

protected:
    virtual void LoadItems() {}

private:
    std::vector<std::string> fCategoryes;
};

} // namespace kastro
