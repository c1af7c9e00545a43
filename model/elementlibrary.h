#pragma once
// The element library as the element browser sees it: folders and files listed and
// elements loaded through ILoadElementList, whatever holds the library.
// TElement_LoadFromDisk serves folders of the local disk and answers every request
// to change the library with false.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class ILoadElementList;

// One entry of a listing: a folder carries the library that listed it, a file nothing.
struct TLibraryEntry {
    std::string Name;
    const ILoadElementList* Folder = nullptr;
    bool IsFolder() const { return Folder != nullptr; }
};
using TLibraryList = std::vector<TLibraryEntry>;

class ILoadElementList {
public:
    virtual ~ILoadElementList() = default;

    // True: the browser may build a file's folder path from the folder names it shows.
    virtual bool Get_SupportPath() const = 0;
    virtual std::string Get_BaseFolder() const = 0;
    virtual void Set_BaseFolder(const std::string& value) = 0;
    // The subfolders of BaseFolder + folder, or with an extension the file list;
    // nothing without a base folder.
    virtual std::optional<TLibraryList> Get_FolderList(const std::string& folder, const std::string& ext) const = 0;
    virtual int Get_CurrentType() const = 0;
    virtual void MoveUpOne() = 0;
    virtual void MoveTo(const std::string& folder) = 0;
    virtual void MoveToParent(const void* folder) = 0;
    // The files of BaseFolder + folder matching one of the ";"-separated masks, then its
    // subfolders, each part sorted without regard to letter case.
    virtual TLibraryList FileList(const std::string& folder, const std::string& ext) const = 0;
    virtual std::unique_ptr<TElement> LoadFile(const std::string& fileName, const std::string& folder,
                                                     int mode) = 0;
    virtual std::unique_ptr<TElement> LoadIndependentFile(const std::string& fileName,
                                                                const std::string& folder, int mode) = 0;
    virtual std::unique_ptr<TElement> FindFileInFolder(const std::string& startFolder,
                                                             const std::string& file) = 0;
    virtual bool SaveFile(const std::string& fileName, const std::string& data) = 0;
    virtual bool isFileExists(const std::string& fileName, int fileOrFolder) const = 0;
    virtual bool MakeNewFolder(const std::string& folderName) = 0;
    virtual bool Rename(int tip, const std::string& oldName, const std::string& newName) = 0;
    virtual bool ReadOnly(const void* object) const = 0;
    virtual bool PosaljiUpitZaNarudbu(const std::string& fileName, const std::string& orderNumber,
                                      const std::string& document) = 0;
    virtual std::string getNewIdNar() = 0;
};

class TElement_LoadFromDisk : public ILoadElementList {
public:
    bool Get_SupportPath() const override { return true; }
    std::string Get_BaseFolder() const override { return FBaseFolder; }
    void Set_BaseFolder(const std::string& value) override { FBaseFolder = value; }
    std::optional<TLibraryList> Get_FolderList(const std::string& folder, const std::string& ext) const override;
    int Get_CurrentType() const override { return 0; }
    void MoveUpOne() override {}
    void MoveTo(const std::string&) override {}
    void MoveToParent(const void*) override {}
    TLibraryList FileList(const std::string& folder, const std::string& ext) const override;
    // Through the installed element reader; nothing without one or for another mode.
    std::unique_ptr<TElement> LoadFile(const std::string& fileName, const std::string& folder,
                                             int mode) override;
    std::unique_ptr<TElement> LoadIndependentFile(const std::string&, const std::string&, int) override;
    std::unique_ptr<TElement> FindFileInFolder(const std::string&, const std::string&) override;
    bool SaveFile(const std::string&, const std::string&) override { return false; }
    bool isFileExists(const std::string&, int) const override { return false; }
    bool MakeNewFolder(const std::string&) override { return false; }
    bool Rename(int, const std::string&, const std::string&) override { return false; }
    bool ReadOnly(const void*) const override { return true; }
    bool PosaljiUpitZaNarudbu(const std::string&, const std::string&, const std::string&) override { return false; }
    std::string getNewIdNar() override { return {}; }

private:
    std::string FBaseFolder;
};

// The program's element library: the start-up binds the disk library, the end clears it.
extern std::shared_ptr<ILoadElementList> ElementLibrary;
void BindElementLibrary();

} // namespace kastro
