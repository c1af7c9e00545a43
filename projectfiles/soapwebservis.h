/*
 * Declares the data types and the abstract interface of a web service whose calls mostly identify
 * themselves by a Sid and Uid pair. The structs are plain values that own their contents, nested
 * through vectors, so copying one copies everything below it. RegisterWebServisTypes enters the
 * same type names in the registry as strings, so a renamed struct or member has to be changed
 * there too.
 */
#pragma once
// The program's own web service: its interface and types are declared and registered
// with the SOAP layer so that the names are known, but nothing calls it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kastro {

// A forward declaration is enough for the reference parameter below and spares includers the
// registry header.
class TSoapRegistry;

using mydata = std::vector<std::string>;

// The integer members start at 0, so a default-made value has no undefined fields.
struct Odgovor {
    std::string Sid;
    std::int32_t Uid = 0;
    std::string Answer;
    std::int32_t An1 = 0, An2 = 0;
    std::string Ufo, Ufi, Msg, Key;
    mydata Data;
};

struct DataArray {
    // The underscore name is paired with "File" in RegisterWebServisTypes; renaming the member
    // means changing that pair as well.
    mydata File_; // travels as "File"
    mydata Folder;
};
using Tmydataarray = std::vector<DataArray>;

struct Varijabla {
    std::string Name;
    // Paired with "Type" in RegisterWebServisTypes in the same way as DataArray's File_.
    std::int32_t Type_ = 0; // travels as "Type"
    std::string Value;
};
using VarijableArray = std::vector<Varijabla>;

struct Setup {
    std::int32_t Id = 0;
    std::string Name, Folder, Opis;
    VarijableArray Varijable;
};
using SetupArray = std::vector<Setup>;

// Declared ahead because the struct holds a vector of itself. std::vector accepts an incomplete
// element type here, provided the struct is complete before any member of the vector is used.
struct Tmyfolder;
using Tmyfolderarray = std::vector<Tmyfolder>;
// One folder with its files and, by value, its subfolders: a tree that cannot contain itself and
// is freed as a whole with its root.
struct Tmyfolder {
    std::string DirName;
    mydata Files;
    Tmyfolderarray Folders;
};

// Most operations return an optional, so a missing answer can be told from an empty one.
// Implementations have to override every operation, since all are pure virtual.
class KastrowsdlPortType {
public:
    virtual ~KastrowsdlPortType() = default;

    // The one operation that takes no Sid and Uid; the others all start with that pair.
    virtual std::optional<Odgovor> lookup(const std::string& Uname, const std::string& Pname, const std::string& Sver,
                                          const std::string& Atype, const std::string& Hello,
                                          const mydata& app_data) = 0;
    virtual std::optional<Odgovor> JelTeIma(const std::string& Sid, std::int32_t Uid) = 0;
    virtual std::optional<Odgovor> DajSliku(const std::string& Sid, std::int32_t Uid, const std::string& FileName,
                                            std::int32_t FileType) = 0;
    virtual std::optional<Odgovor> DajFile(const std::string& Sid, std::int32_t Uid, const std::string& FileName,
                                           std::int32_t FileType) = 0;
    virtual std::optional<Odgovor> CheckFileMd(const std::string& Sid, std::int32_t Uid, const std::string& FileName,
                                               const std::string& Md) = 0;
    virtual std::optional<DataArray> GetFlieList(const std::string& Sid, std::int32_t Uid, std::int32_t Ftip,
                                                 const std::string& Folder) = 0;
    virtual std::optional<Odgovor> SendFile(const std::string& Sid, std::int32_t Uid, std::int32_t FileType,
                                            const std::string& FILENAME, const std::string& FData,
                                            std::int32_t Size) = 0;
    virtual std::optional<Odgovor> SendPicture(const std::string& Sid, std::int32_t Uid, std::int32_t FileType,
                                               const std::string& FILENAME, const std::string& FData,
                                               std::int32_t Size) = 0;
    virtual std::optional<Odgovor> CheckNewData(const std::string& Sid, std::int32_t Uid, std::int32_t LastId) = 0;
    virtual std::optional<Odgovor> GetTexLoc(const std::string& Sid, std::int32_t Uid) = 0;
    virtual std::optional<Odgovor> GetFtp(const std::string& Sid, std::int32_t Uid) = 0;
    // Returns a plain string, as do RenameFile and getNewNarId, so these three have no separate
    // value for a missing answer.
    virtual std::string MakeNewFolder(const std::string& Sid, std::int32_t Uid, std::int32_t FileType,
                                      const std::string& FileName) = 0;
    virtual std::string RenameFile(const std::string& Sid, std::int32_t Uid, std::int32_t FileType,
                                   const std::string& OldName, const std::string& NewName) = 0;
    virtual std::optional<Odgovor> UserLogOut(const std::string& Sid, std::int32_t Uid) = 0;
    virtual std::optional<mydata> GetUser(const std::string& Sid, std::int32_t Uid) = 0;
    virtual std::optional<DataArray> GetUsl(const std::string& Sid, std::int32_t Uid, std::int32_t grpid,
                                            std::int32_t DataType) = 0;
    virtual std::optional<Odgovor> PosaljiUpitZaPonudu(const std::string& Sid, std::int32_t Uid,
                                                       const std::string& Filename, const std::string& broj_narudbe,
                                                       const std::string& dokument) = 0;
    virtual std::string getNewNarId(const std::string& Sid, std::int32_t Uid) = 0;
    virtual std::optional<SetupArray> DajSetupGrupe(const std::string& Sid, std::int32_t Uid,
                                                    const std::string& Grupa) = 0;
    // Inside this declaration the parameter Setup hides the struct of the same name; the return
    // type reaches the struct through SetupArray.
    virtual std::optional<SetupArray> DajSetup(const std::string& Sid, std::int32_t Uid, const std::string& Setup) = 0;
    virtual std::optional<Tmyfolder> DajTree(const std::string& Sid, std::int32_t Uid, std::int32_t Ftip) = 0;
    virtual std::optional<Tmydataarray> DajListuNarudzbi(const std::string& Sid, std::int32_t Uid) = 0;
    virtual std::optional<Tmydataarray> DajListuFilteraGrupaPotrosnog(const std::string& Sid, std::int32_t Uid) = 0;
};

void RegisterWebServisTypes(TSoapRegistry& registry);

} // namespace kastro
