// libFuzzer target for the report template reader and the preparation: any text
// must read or fail with a template error, and a read template must prepare over a
// small part list or fail with a template error, never crash; every text field
// found lies inside its text. Build and run with tests/fuzz/run.sh.
#include "reports/engine/frxpreparer.h"
#include "reports/engine/frxtemplatereader.h"
#include "reports/engine/frxtextfields.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Three parts, the second with two edges over PARENTID.
class FuzzPartsTable : public kastro::TfrxDataSet {
public:
    FuzzPartsTable()
    {
        SetRange(0, RecordCount());
    }
    const QStringList& Fields() const override { return fFields; }
    QVariant GetValue(const QString& name) const override
    {
        const int col = fFields.indexOf(name);
        if (col < 0 || RecNo() < 0 || RecNo() >= RecordCount())
            return {};
        return col == 2 ? QVariant(QStringLiteral("part")) : QVariant(col == 0 ? RecNo() : 1);
    }
    QString GetDisplayText(const QString& name) const override { return GetValue(name).toString(); }
    kastro::TfrxFieldType GetFieldType(const QString&) const override { return kastro::TfrxFieldType::String; }
    int RecordCount() const override { return 3; }
    bool IsBlobField(const QString&) const override { return false; }
    void AssignBlobTo(const QString&, QIODevice*) override {}

private:
    QStringList fFields{QStringLiteral("ID"), QStringLiteral("PARENTID"), QStringLiteral("NAME")};
};

void CheckFields(const QString& text)
{
    for (const kastro::TfrxTextField& field : kastro::ParseTextFields(text))
        if (field.Start < 0 || field.Length < 2 || field.Start + field.Length > text.size())
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    const QByteArray xml(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckFields(QString::fromUtf8(xml));
    try {
        const TfrxReportTemplate report = ReadReportTemplate(xml, QStringLiteral("fuzz.fr3"));
        report.UsedDataSets();
        FuzzPartsTable parts;
        const TfrxPreparedPages pages = PrepareReport(report, [&parts](const QString&) { return &parts; });
        if (pages.size() < report.Pages.size())
            std::abort();
    } catch (const EfrxTemplateError&) {
    }
    return 0;
}
