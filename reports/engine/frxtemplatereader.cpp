/*
 * Reads a report template from XML in one forward pass and checks it on the way. Read takes the
 * Report element and calls ReadPage for each page, which calls ReadBand, which calls ReadObject;
 * all of them move the same stream reader. ReadPage also ties group headers, details and group
 * footers to their master band by the order in which they stand. Any fault, in the XML or in the
 * rules of the template, ends the reading with an EfrxTemplateError that carries the reader's
 * current position.
 */
#include "reports/engine/frxtemplatereader.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <cmath>

namespace kastro {

namespace {

// Element names must match in letter case. The hash is built once and returned by reference, so
// that the find and end calls of ReadPage belong to the same container.
const QHash<QString, TfrxBandKind>& BandKinds()
{
    static const QHash<QString, TfrxBandKind> kinds{
        {QStringLiteral("ReportTitle"), TfrxBandKind::ReportTitle},
        {QStringLiteral("PageHeader"), TfrxBandKind::PageHeader},
        {QStringLiteral("ColumnHeader"), TfrxBandKind::ColumnHeader},
        {QStringLiteral("MasterData"), TfrxBandKind::MasterData},
        {QStringLiteral("DetailData"), TfrxBandKind::DetailData},
        {QStringLiteral("PageFooter"), TfrxBandKind::PageFooter},
        {QStringLiteral("Summary"), TfrxBandKind::Summary},
        {QStringLiteral("GroupHeader"), TfrxBandKind::GroupHeader},
        {QStringLiteral("GroupFooter"), TfrxBandKind::GroupFooter},
    };
    return kinds;
}

const QHash<QString, TfrxObjectKind>& ObjectKinds()
{
    static const QHash<QString, TfrxObjectKind> kinds{
        {QStringLiteral("Text"), TfrxObjectKind::Text},
        {QStringLiteral("Line"), TfrxObjectKind::Line},
        {QStringLiteral("Rectangle"), TfrxObjectKind::Rectangle},
        {QStringLiteral("Picture"), TfrxObjectKind::Picture},
    };
    return kinds;
}

// Each Read method for an element starts with the reader on its start tag and returns once its end
// tag is consumed; NextChild depends on this. Attributes can be read only while the reader is
// still on the start tag, so they are taken before any child or text. An object reads one
// template, since the stream cannot go back.
class TfrxTemplateReader {
public:
    TfrxTemplateReader(const QByteArray& xml, const QString& name) : fXml(xml), fName(name) {}

    TfrxReportTemplate Read()
    {
        TfrxReportTemplate report;
        report.FileName = fName;
        // Skips whatever stands before the root, such as the XML declaration or comments.
        if (!NextElement() || fXml.name() != QLatin1String("Report"))
            Fail(QStringLiteral("the template must start with a Report element"));
        CheckAttributes({QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Picture")});
        report.Name = Attribute(QStringLiteral("Name"));
        report.Description = Attribute(QStringLiteral("Description"));
        const QByteArray picture = Attribute(QStringLiteral("Picture")).toLatin1();
        // Decoding stops at any character outside the alphabet instead of skipping it. An absent
        // attribute is an empty string, which decodes to empty bytes and passes.
        const auto decoded = QByteArray::fromBase64Encoding(picture, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            Fail(QStringLiteral("Picture is not base64 text"));
        report.Picture = *decoded;
        while (NextChild()) {
            // Once a Script with text has been read, another one falls through to the unknown
            // element failure below.
            if (fXml.name() == QLatin1String("Script") && report.Script.isEmpty()) {
                CheckAttributes({});
                // Taken before the text is read; afterwards the reader would stand at the closing
                // tag and every row of the code would be reported too far down.
                report.ScriptPosition = Here();
                // Consumes the closing tag too, so the loop can go straight on to the next child.
                report.Script = fXml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                CheckXml();
                continue;
            }
            if (fXml.name() != QLatin1String("Page"))
                Fail(QStringLiteral("unknown element %1 in Report").arg(fXml.name()));
            report.Pages.push_back(ReadPage());
        }
        if (report.Pages.empty())
            Fail(QStringLiteral("the report has no page"));
        // Nothing may follow the report element.
        while (!fXml.atEnd()) {
            fXml.readNext();
            if (fXml.isStartElement())
                Fail(QStringLiteral("unexpected element %1 after Report").arg(fXml.name()));
        }
        // The loop above also ends on an XML error, because atEnd is true then as well; only this
        // check tells the two apart.
        CheckXml();
        return report;
    }

private:
    [[noreturn]] void Fail(const QString& message) const
    {
        throw EfrxTemplateError(fName, Here(), message);
    }

    TfrxPosition Here() const { return {int(fXml.lineNumber()), int(fXml.columnNumber())}; }

    void CheckXml() const
    {
        if (fXml.hasError())
            Fail(fXml.errorString());
    }

    // Moves to the next start element anywhere; false at the end.
    bool NextElement()
    {
        // Passes over end tags and text too, so it suits only the search for the root; children
        // are read with NextChild.
        while (!fXml.atEnd()) {
            fXml.readNext();
            if (fXml.isStartElement())
                return true;
        }
        CheckXml();
        return false;
    }

    // The next child element of the current one; false at its end. Text between
    // child elements is not allowed.
    bool NextChild()
    {
        while (!fXml.atEnd()) {
            fXml.readNext();
            if (fXml.isStartElement())
                return true;
            // Taken as the end of the parent, which holds only because each child has been read
            // through its own end tag before this call.
            if (fXml.isEndElement())
                return false;
            // Line breaks and indentation between elements pass.
            if (fXml.isCharacters() && !fXml.isWhitespace())
                Fail(QStringLiteral("unexpected text"));
        }
        // Reached only when the input ends inside an element. The XML reader's own message comes
        // first if it has one.
        CheckXml();
        Fail(QStringLiteral("the template ends too early"));
    }

    // An absent attribute and an empty one both give an empty string; Length asks hasAttribute
    // where the difference matters.
    QString Attribute(const QString& name) const { return fXml.attributes().value(name).toString(); }

    void CheckAttributes(const QSet<QString>& known) const
    {
        // Refusing unknown names makes a misspelt attribute a fault instead of a silently used
        // default.
        for (const QXmlStreamAttribute& attribute : fXml.attributes())
            if (!known.contains(attribute.name().toString()))
                Fail(QStringLiteral("unknown attribute %1 of %2").arg(attribute.name(), fXml.name()));
    }

    // A length in millimetres, not negative; fallback when the attribute is absent.
    double Length(const QString& name, double fallback) const
    {
        // Only an absent attribute takes the fallback: Width="" does not parse as a number and
        // fails.
        if (!fXml.attributes().hasAttribute(name))
            return fallback;
        bool ok = false;
        const double value = Attribute(name).toDouble(&ok);
        // The text "nan" or "inf" parses as a double, hence the test for a finite value. Both 0
        // and 10000 are accepted; "12,5" fails, as the decimal sign is a point.
        if (!ok || !std::isfinite(value) || value < 0 || value > 10000)
            Fail(QStringLiteral("%1 of %2 is not a length in millimetres: \"%3\"").arg(name, fXml.name(), Attribute(name)));
        return value;
    }

    // "True" or "1", "False" or "0" (any letter case); false when the attribute is absent.
    bool Flag(const QString& name) const
    {
        const QString value = Attribute(name).trimmed();
        if (value.isEmpty() || value == QLatin1String("0") || value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        if (value == QLatin1String("1") || value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        Fail(QStringLiteral("%1 of %2 is neither True nor False: \"%3\"").arg(name, fXml.name(), value));
    }

    TfrxPage ReadPage()
    {
        CheckAttributes({QStringLiteral("Width"), QStringLiteral("Height"), QStringLiteral("Orientation"),
                         QStringLiteral("LeftMargin"), QStringLiteral("TopMargin"), QStringLiteral("RightMargin"),
                         QStringLiteral("BottomMargin")});
        TfrxPage page;
        page.Position = Here();
        page.Width = Length(QStringLiteral("Width"), 210);
        page.Height = Length(QStringLiteral("Height"), 297);
        const QString orientation = Attribute(QStringLiteral("Orientation"));
        // Orientation decides which side is the longer one, whatever the order of Width and
        // Height. Landscape with the default sizes gives 297 by 210; Width 297 and Height 210
        // without an Orientation become 210 by 297.
        if (orientation == QLatin1String("Landscape")) {
            if (page.Width < page.Height)
                std::swap(page.Width, page.Height);
        } else if (!orientation.isEmpty() && orientation != QLatin1String("Portrait")) {
            Fail(QStringLiteral("Orientation must be Portrait or Landscape, not \"%1\"").arg(orientation));
        } else if (page.Width > page.Height) {
            std::swap(page.Width, page.Height);
        }
        page.LeftMargin = Length(QStringLiteral("LeftMargin"), 10);
        page.TopMargin = Length(QStringLiteral("TopMargin"), 10);
        page.RightMargin = Length(QStringLiteral("RightMargin"), 10);
        page.BottomMargin = Length(QStringLiteral("BottomMargin"), 10);
        // Checked against the sides after any swap. Margins that just fill the page fail too: 105
        // and 105 on a width of 210 leave nothing.
        if (page.LeftMargin + page.RightMargin >= page.Width || page.TopMargin + page.BottomMargin >= page.Height)
            Fail(QStringLiteral("the margins leave no room on the page"));

        // Band kinds already on this page; MasterData goes in as well but is exempt from the test
        // below.
        QSet<int> single;
        std::vector<TfrxBand> headers;  // group headers waiting for their master
        bool footersRead = false;       // the last master's group footers have begun
        // The order accepted around a master band is its group headers, the master, its details,
        // then its group footers. Headers, details and footers never enter page.Bands; they are
        // stored inside the master.
        while (NextChild()) {
            const auto kind = BandKinds().find(fXml.name().toString());
            if (kind == BandKinds().end())
                Fail(QStringLiteral("unknown band %1").arg(fXml.name()));
            // Looked up anew for each element, because push_back may move the bands and leave an
            // older pointer dangling. It is null once another kind of band has followed the
            // master, so that master takes no more details or footers.
            TfrxBand* master = !page.Bands.empty() && page.Bands.back().Kind == TfrxBandKind::MasterData
                ? &page.Bands.back() : nullptr;
            // While headers wait, only a further header or their master may come; a detail band
            // here would belong to an earlier master.
            if (!headers.empty() && *kind != TfrxBandKind::GroupHeader && *kind != TfrxBandKind::MasterData)
                Fail(QStringLiteral("a GroupHeader band must be followed by a MasterData band"));
            switch (*kind) {
            case TfrxBandKind::GroupHeader:
                headers.push_back(ReadBand(*kind));
                continue;
            case TfrxBandKind::DetailData:
                // The first group footer closes the list of details.
                if (!master || footersRead)
                    Fail(QStringLiteral("a DetailData band must follow a MasterData band"));
                master->Details.push_back(ReadBand(*kind));
                continue;
            case TfrxBandKind::GroupFooter:
                // A master takes at most as many footers as it has headers, so without headers the
                // first footer already fails.
                if (!master || master->GroupFooters.size() >= master->GroupHeaders.size())
                    Fail(QStringLiteral("a GroupFooter band must follow the MasterData band of its GroupHeader"));
                // Footers close the groups from the innermost out.
                master->GroupFooters.insert(master->GroupFooters.begin(), ReadBand(*kind));
                footersRead = true;
                continue;
            default:
                break;
            }
            // A new band ends the previous master, so its missing footers are filled in now,
            // before the push_back below can invalidate the pointer.
            if (master)
                PadGroupFooters(*master);
            footersRead = false;
            if (*kind != TfrxBandKind::MasterData && single.contains(int(*kind)))
                Fail(QStringLiteral("a page holds one %1 band").arg(fXml.name()));
            single.insert(int(*kind));
            page.Bands.push_back(ReadBand(*kind));
            // For a band other than a master the list is empty here, as the check above has
            // refused waiting headers.
            page.Bands.back().GroupHeaders = std::move(headers);
            // A moved-from vector has no guaranteed content, so it is emptied before it collects
            // the next master's headers.
            headers.clear();
        }
        // The check inside the loop needs a following band; this one catches headers that end the
        // page.
        if (!headers.empty())
            Fail(QStringLiteral("a GroupHeader band must be followed by a MasterData band"));
        // The last band has no successor to trigger the padding. A band without group headers is
        // left unchanged.
        if (!page.Bands.empty())
            PadGroupFooters(page.Bands.back());
        return page;
    }

    // Groups without a footer of their own get an empty one, outermost first.
    static void PadGroupFooters(TfrxBand& master)
    {
        // Footers given in the template belong to the innermost groups, so the empty ones go in
        // front. With three headers and one footer F the list grows from F to empty, F and then to
        // empty, empty, F, and footer i again matches header i.
        while (master.GroupFooters.size() < master.GroupHeaders.size()) {
            TfrxBand footer;
            footer.Kind = TfrxBandKind::GroupFooter;
            master.GroupFooters.insert(master.GroupFooters.begin(), footer);
        }
    }

    TfrxBand ReadBand(TfrxBandKind kind)
    {
        const bool data = kind == TfrxBandKind::MasterData || kind == TfrxBandKind::DetailData;
        const bool group = kind == TfrxBandKind::GroupHeader;
        // The kind decides which attributes may appear. The reads below can then ask for all of
        // them: one that the kind does not allow has already failed here, so it comes back empty
        // or False.
        if (data)
            CheckAttributes({QStringLiteral("Height"), QStringLiteral("DataSet"), QStringLiteral("Filter"),
                             QStringLiteral("StartNewPage")});
        else if (group)
            CheckAttributes({QStringLiteral("Height"), QStringLiteral("Condition")});
        else
            CheckAttributes({QStringLiteral("Height")});
        TfrxBand band;
        band.Kind = kind;
        band.Position = Here();
        band.Height = Length(QStringLiteral("Height"), 0);
        band.DataSetName = Attribute(QStringLiteral("DataSet")).trimmed();
        // For detail bands too: they do not take over the data set of their master.
        if (data && band.DataSetName.isEmpty())
            Fail(QStringLiteral("the %1 band names no DataSet").arg(fXml.name()));
        band.Condition = Attribute(QStringLiteral("Condition")).trimmed();
        band.Filter = Attribute(QStringLiteral("Filter")).trimmed();
        band.StartNewPage = Flag(QStringLiteral("StartNewPage"));
        if (group && band.Condition.isEmpty())
            Fail(QStringLiteral("the GroupHeader band has no Condition"));
        // Moves the reader off the band's tag, so every attribute must have been read above.
        while (NextChild()) {
            const auto objectKind = ObjectKinds().find(fXml.name().toString());
            if (objectKind == ObjectKinds().end())
                Fail(QStringLiteral("unknown object %1").arg(fXml.name()));
            band.Objects.push_back(ReadObject(*objectKind));
        }
        return band;
    }

    TfrxObject ReadObject(TfrxObjectKind kind)
    {
        // As with bands, the allowed names are checked per kind, and the common code below then
        // reads every attribute and finds the others empty.
        if (kind == TfrxObjectKind::Picture)
            CheckAttributes({QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
                             QStringLiteral("Height"), QStringLiteral("DataSet"), QStringLiteral("Field")});
        else if (kind == TfrxObjectKind::Text)
            CheckAttributes({QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
                             QStringLiteral("Height"), QStringLiteral("Format"), QStringLiteral("FormatKind")});
        else
            CheckAttributes({QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"), QStringLiteral("Height")});
        TfrxObject object;
        object.Kind = kind;
        object.Position = Here();
        // Each missing side is 0, so an object without any of them gets an empty rectangle at the
        // band's corner.
        object.Bounds = QRectF(Length(QStringLiteral("Left"), 0), Length(QStringLiteral("Top"), 0),
                               Length(QStringLiteral("Width"), 0), Length(QStringLiteral("Height"), 0));
        object.DataSetName = Attribute(QStringLiteral("DataSet")).trimmed();
        object.FieldName = Attribute(QStringLiteral("Field")).trimmed();
        // Not trimmed, unlike the names above, so spaces in a mask are kept.
        object.Format = Attribute(QStringLiteral("Format"));
        const QString formatKind = Attribute(QStringLiteral("FormatKind"));
        if (formatKind == QLatin1String("DateTime"))
            object.FormatKind = TfrxFormatKind::DateTime;
        else if (!formatKind.isEmpty() && formatKind != QLatin1String("Numeric"))
            Fail(QStringLiteral("FormatKind must be Numeric or DateTime, not \"%1\"").arg(formatKind));
        // Fails when exactly one of the two is given. Other kinds cannot carry either attribute,
        // so they pass with both empty.
        if (object.DataSetName.isEmpty() != object.FieldName.isEmpty())
            Fail(QStringLiteral("a Picture names both its DataSet and its Field, or neither"));
        // Reads up to the object's closing tag. An element nested in the text sets an XML error,
        // which the check after it reports.
        const QString text = fXml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        CheckXml();
        if (kind == TfrxObjectKind::Text) {
            object.Text = text;
        } else if (kind == TfrxObjectKind::Picture) {
            // Spaces and line breaks around the data are cut off, but one within it is not base64
            // and fails. Empty text passes and gives an empty Picture.
            const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                Fail(QStringLiteral("the Picture's text is not base64"));
            object.Picture = *decoded;
        } else if (!text.trimmed().isEmpty())
            Fail(QStringLiteral("a %1 holds no text").arg(kind == TfrxObjectKind::Line ? QStringLiteral("Line")
                                                                                     : QStringLiteral("Rectangle")));
        return object;
    }

    QXmlStreamReader fXml;
    QString fName;
};

} // namespace

// The name is not opened as a file; it goes into the report's FileName and the error messages.
TfrxReportTemplate ReadReportTemplate(const QByteArray& xml, const QString& templateName)
{
    return TfrxTemplateReader(xml, templateName).Read();
}

TfrxReportTemplate LoadReportTemplate(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EfrxTemplateError(fileName, {}, QStringLiteral("cannot open the template: %1").arg(file.errorString()));
    return ReadReportTemplate(file.readAll(), fileName);
}

} // namespace kastro
