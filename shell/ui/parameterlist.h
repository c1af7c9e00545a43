#pragma once
// A list of named numeric parameters as the parameter editor sees it. The catalogue
// that owns the list fills this in; the editor never frees the list.

#include <string>

namespace kastro {

class IParameterList {
public:
    virtual ~IParameterList() = default;

    virtual int Count() const = 0;
    virtual std::string Name(int index) const = 0;
    virtual float Value(int index) const = 0;
    virtual std::string Description(int index) const = 0;
    virtual void SetName(int index, const std::string& name) = 0;
    virtual void SetValue(int index, float value) = 0;
    virtual void SetDescription(int index, const std::string& description) = 0;

    virtual void Add(const std::string& name, float value, const std::string& description) = 0;
    // Frees the parameter, which leaves the list.
    virtual void Delete(int index) = 0;
    // The list's own file format; errors are reported by the list.
    virtual void SaveToFile(const std::string& fileName) = 0;
    virtual void LoadFromFile(const std::string& fileName) = 0;
};

} // namespace kastro
