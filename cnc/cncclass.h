#pragma once
// A kind of CNC writer without an object: its class name and parent, its class
// functions (extension, CncSetup.ini section, picture support, whole-job work,
// machine table, converter) and the factory that makes a writer of the kind for one
// board. Every kind the program knows has one descriptor for the program's life;
// each writer's own code fills in its factory (and any class function it changes)
// at start-up.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

class StringList;
class TCcnPredlozak;
class TCncMake;
class Tdaska;

struct TCnCClass {
    std::string ClassName;
    const TCnCClass* Parent = nullptr;
    std::string Ext;
    std::string IniSection;
    bool SupportRender = true;
    bool ProcessAllParts = false;
    // Made by the kind's own code; none until it is registered.
    std::function<std::unique_ptr<TCcnPredlozak>(Tdaska& board, TCncMake* driver)> Create;
    std::function<int(Tdaska& board, TCncMake* driver)> GetMasterStol;
    std::function<void(const std::string& ini, StringList& files)> DoConvertFiles;
    // The whole-job panel writers' entry of the run dispatch.
    std::function<void(Tdaska& board, TCncMake* driver, int brojDaske, const std::string& fileName)> Napravifile2D;

    // The extension; a kind without one shows "getExt not Implemented".
    std::string getExt() const;
    const std::string& getIniSection() const { return IniSection; }
    // 0 unless the kind says otherwise.
    int MasterStolFor(Tdaska& board, TCncMake* driver) const;
    bool InheritsFrom(const TCnCClass& other) const;

    // A writer of this kind for the board, or none when the kind has no factory yet.
    std::unique_ptr<TCcnPredlozak> Make(Tdaska& board, TCncMake* driver) const;
    // Makes a writer, lets it write the board's program and frees it. A kind without
    // a writer shows "Error, ClassNapravifile not implemented" and writes nothing.
    void Napravifile(Tdaska& board, TCncMake* driver, const std::string& fileName, bool keepName) const;
};

// The descriptor of a writer kind or writer base by its class name; throws
// std::out_of_range for a name the program does not know.
TCnCClass& CncClass(std::string_view className);
// All descriptors, bases first.
const std::vector<TCnCClass*>& AllCncClasses();

} // namespace kastro
