#pragma once
// The writer registry: the machine program writers the user chooses by name, each a
// display name, a writer kind and the CncSetup.ini section it reads. A second
// registry of the same kind serves the run dispatch's indexes above 33.

#include <string>
#include <vector>

namespace kastro {

class StringList;
struct TCnCClass;

struct TCncClassRecord {
    const TCnCClass* CncClass = nullptr;
    std::string Name;
    std::string IniSection;
};

class TCncClassList {
public:
    void Add(const std::string& aname, const TCnCClass& AClass, const std::string& aIniSection);
    // One line per record, in order: the record's name, carrying the record's index
    // in this registry (an int) as its object. Nothing for no list.
    void FillStringList(StringList* aList) const;
    // The last registered kind of that class name (case-sensitive), or none.
    const TCnCClass* FindClassName(const std::string& Classname) const;
    // The last record of that name; false (record untouched) when there is none.
    bool FindName(const std::string& Aname, TCncClassRecord& aClassRecord) const;
    // Removes every record of the kind or of a kind derived from it.
    void Remove(const TCnCClass& AClass);
    void Clear() { records_.clear(); }

    int Count() const { return static_cast<int>(records_.size()); }
    const TCncClassRecord& operator[](int index) const { return records_[index]; }

private:
    std::vector<TCncClassRecord> records_;
};

// The writer registry and the second registry, made empty on first use.
TCncClassList& GetCncClassList();
TCncClassList& GetCncClassList2();
// Adds a kind to the writer registry.
void RegisterCncClass(const std::string& aname, const TCnCClass& AClass, const std::string& aIniSection);
// A new writer registry with the 18 built-in writers; run at start-up before the
// collector-driven writers register.
void InitCncClassList();
// The 16 collector-driven writers in their start-up order, each with its section.
void RegisterCollectorWriters();

} // namespace kastro
