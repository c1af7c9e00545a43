#pragma once
// The value checks behind an editable field, one per kind of held value: each decides
// whether a text is a value the field may take, holds the value in its own kind for
// the field's record, and gives the field its text back after a record was read.

#include "foundation/propertystream.h"

#include <cstdint>
#include <string>

namespace kastro {

class TEditVar;

class TSetVarValue {
public:
    explicit TSetVarValue(TEditVar* var) : fvar(var) {}
    virtual ~TSetVarValue() = default;
    TSetVarValue(const TSetVarValue&) = delete;
    TSetVarValue& operator=(const TSetVarValue&) = delete;

    // An accepted text becomes the field's value and is written into the field's line;
    // a refused one changes nothing and gives false.
    bool SetValue(const std::string& text);
    virtual void WriteValue(TcWriter& writer) = 0;
    // A value of another kind reads as the kind's fallback.
    virtual void ReadValue(TcReader& reader) = 0;
    // The field's text from the held value.
    virtual void InitValue() = 0;
    // Takes the text as the held value when it is acceptable; the field is not touched.
    virtual bool Hold(const std::string& text) = 0;

protected:
    void SetFieldText(const std::string& text);
    // Any number when the field has no limits, else one within them.
    bool WithinLimits(double value) const;

    TEditVar* fvar;

private:
    void WriteLine(const std::string& text);
};

class TSetVarValueString : public TSetVarValue {
public:
    using TSetVarValue::TSetVarValue;
    void WriteValue(TcWriter& writer) override { writer.WriteString(fValue); }
    void ReadValue(TcReader& reader) override;
    void InitValue() override { SetFieldText(fValue); }
    bool Hold(const std::string& text) override;

private:
    std::string fValue;
};

class TSetVarValueInteger : public TSetVarValue {
public:
    using TSetVarValue::TSetVarValue;
    void WriteValue(TcWriter& writer) override { writer.WriteInteger(fValue); }
    void ReadValue(TcReader& reader) override;
    void InitValue() override { SetFieldText(std::to_string(fValue)); }
    bool Hold(const std::string& text) override;

private:
    std::int32_t fValue = 0;
};

class TSetVarValueExtended : public TSetVarValue {
public:
    using TSetVarValue::TSetVarValue;
    void WriteValue(TcWriter& writer) override { writer.WriteFloat(fValue); }
    void ReadValue(TcReader& reader) override;
    void InitValue() override;
    bool Hold(const std::string& text) override;

private:
    double fValue = 0;
};

class TSetVarValueDate : public TSetVarValue {
public:
    using TSetVarValue::TSetVarValue;
    void WriteValue(TcWriter& writer) override { writer.WriteDate(fValue); }
    void ReadValue(TcReader& reader) override;
    void InitValue() override;
    // Throws DateConvertError for a text that is no date.
    bool Hold(const std::string& text) override;

private:
    double fValue = 0;
};

} // namespace kastro
