/*
 * Builds template error messages and answers questions about a template already read. UsedDataSets
 * walks the bands of all pages recursively and gathers data set names from bands, objects, text
 * fields and group conditions into one list. The list keeps the order of first use, so the order
 * of the walk decides the order of the result.
 */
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
    // The pointer leads into Bands and is valid only until that vector changes.
    for (const TfrxBand& band : Bands)
        if (band.Kind == kind)
            return &band;
    return nullptr;
}

namespace {

void AddUsedDataSet(QStringList& list, const QString& name)
{
    // Upper-casing makes Orders and ORDERS one entry; an empty name, as of a band without a data
    // set, is skipped.
    const QString upper = name.toUpper();
    if (!upper.isEmpty() && !list.contains(upper))
        list.append(upper);
}

void AddExpressionDataSets(QStringList& list, const QString& expression)
{
    for (const TfrxFieldReference& reference : FindFieldReferences(expression))
        AddUsedDataSet(list, reference.DataSetName);
}

void CollectBandDataSets(const TfrxBand& band, QStringList& list)
{
    // Headers come before the band itself, details and footers after it, which sets the order of
    // first use.
    for (const TfrxBand& header : band.GroupHeaders)
        CollectBandDataSets(header, list);
    AddUsedDataSet(list, band.DataSetName);
    AddExpressionDataSets(list, band.Condition);
    for (const TfrxObject& object : band.Objects) {
        AddUsedDataSet(list, object.DataSetName);
        // Other kinds hold no fields to parse; a picture's data set is already added above.
        if (object.Kind != TfrxObjectKind::Text)
            continue;
        for (const TfrxTextField& field : ParseTextFields(object.Text)) {
            AddUsedDataSet(list, field.DataSetName);
            if (field.Kind == TfrxTextFieldKind::Expression)
                AddExpressionDataSets(list, field.Expression);
        }
    }
    for (const TfrxBand& detail : band.Details)
        CollectBandDataSets(detail, list);
    for (const TfrxBand& footer : band.GroupFooters)
        CollectBandDataSets(footer, list);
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
