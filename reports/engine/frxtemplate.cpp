#include "reports/engine/frxtemplate.h"

#include "reports/engine/frxtextfields.h"

namespace kastro {

EfrxTemplateError::EfrxTemplateError(const QString& templateName, TfrxPosition pos, const QString& message)
    : std::runtime_error(QStringLiteral("%1, line %2, column %3: %4")
                             .arg(templateName)
                             .arg(pos.Line)
                             .arg(pos.Column)
                             .arg(message)
                             .toStdString()),
      fTemplateName(templateName),
      fPosition(pos)
{
}

const TfrxBand* TfrxPage::FindBand(TfrxBandKind kind) const
{
    for (const TfrxBand& band : Bands)
        if (band.Kind == kind)
            return &band;
    return nullptr;
}

namespace {

void AddUsedDataSet(QStringList& list, const QString& name)
{
    const QString upper = name.toUpper();
    if (!upper.isEmpty() && !list.contains(upper))
        list.append(upper);
}

void CollectBandDataSets(const TfrxBand& band, QStringList& list)
{
    AddUsedDataSet(list, band.DataSetName);
    for (const TfrxObject& object : band.Objects) {
        AddUsedDataSet(list, object.DataSetName);
        if (object.Kind == TfrxObjectKind::Text)
            for (const TfrxTextField& field : ParseTextFields(object.Text))
                AddUsedDataSet(list, field.DataSetName);
    }
    for (const TfrxBand& detail : band.Details)
        CollectBandDataSets(detail, list);
}

} // namespace

QStringList TfrxReportTemplate::UsedDataSets() const
{
    QStringList list;
    for (const TfrxPage& page : Pages)
        for (const TfrxBand& band : page.Bands)
            CollectBandDataSets(band, list);
    return list;
}

} // namespace kastro
