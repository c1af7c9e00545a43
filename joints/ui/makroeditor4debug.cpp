// The debugger's display in the joint-macro editor: values in the gutter, marks,
// line colours, the connection buttons and the message list.
#include "joints/macrodebugger.h"
#include "joints/makro.h"
#include "joints/ui/makroeditor4form.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

namespace kastro {
namespace {

// Margins: 0 line numbers or values, 1 the marks.
constexpr int kValueMargin = 0;
// Only this margin shows the two images; the value margin gets an empty marker mask.
constexpr int kMarkMargin = 1;
// Markers: the executable and the marked image, then the line colours.
enum Marker { ExecutableMark, BreakpointMark, MarkedOnBlue, MarkedOnRed, MarkedOnGray, MarkerCount };
// Scintilla leaves indicators 0 to 7 to lexers, so 8 is the first one free for the window's own
// use.
constexpr int kWhiteTextIndicator = 8;

// The gutter images, 11 × 14: a small green triangle for an executable line and a red
// disc with a white bar for a marked one.
QImage MarkImage(bool breakpoint)
{
    QImage image(11, 14, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (breakpoint) {
        p.setBrush(QColor(200, 0, 0));
        p.drawEllipse(QRectF(0.5, 2.5, 10, 10));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 7, 5, 1.5));
    } else {
        p.setBrush(QColor(0, 150, 0));
        const QPointF arrow[] = {{2, 3}, {9, 7}, {2, 11}};
        p.drawPolygon(arrow, 3);
    }
    return image;
}

// Gives the marker numbers and the indicator their looks. It can run again at each switch of the
// debugger, as it redefines the same numbers.
void DefineMarkers(QsciScintilla& editor)
{
    editor.markerDefine(MarkImage(false), ExecutableMark);
    editor.markerDefine(MarkImage(true), BreakpointMark);
    const std::pair<Marker, QColor> backgrounds[] = {
        {MarkedOnBlue, QColor(0, 0, 255)}, {MarkedOnRed, QColor(255, 0, 0)}, {MarkedOnGray, QColor(128, 128, 128)}};
    for (const auto& [marker, colour] : backgrounds) {
        editor.markerDefine(QsciScintilla::Background, marker);
        editor.setMarkerBackgroundColor(colour, marker);
    }
    editor.setMarginMarkerMask(kValueMargin, 0);
    // The mask is 1 | 2 = 3, the two images. The three background markers belong to no margin's
    // mask, and Scintilla then paints them across the text line instead.
    editor.setMarginMarkerMask(kMarkMargin, 1 << ExecutableMark | 1 << BreakpointMark);
    editor.indicatorDefine(QsciScintilla::TextColorIndicator, kWhiteTextIndicator);
    editor.setIndicatorForegroundColor(Qt::white, kWhiteTextIndicator);
}

// The markers a line should carry.
unsigned WantedMarkers(TDebuggerLineInfos infos)
{
    unsigned mask = 0;
    if (infos & dlBreakpointLine) {
        mask |= 1u << BreakpointMark;
        if (infos & dlCurrentLine)
            mask |= 1u << MarkedOnBlue;
        else if (infos & dlExecutableLine)
            mask |= 1u << MarkedOnRed;
        else
            mask |= 1u << MarkedOnGray;
    } else if (infos & dlExecutableLine) {
        mask |= 1u << ExecutableMark;
    }
    return mask;
}

} // namespace

// Takes a line counted from 1, while Scintilla counts from 0. The first call, with a null buffer,
// only asks for the length; the cast selects the overload that takes a pointer.
QString TMakroEditor4Form::GutterText(int line) const
{
    const long length = SynEdit1->SendScintilla(QsciScintillaBase::SCI_MARGINGETTEXT, line - 1, (void*)nullptr);
    if (length <= 0)
        return {};
    QByteArray text(int(length), '\0');
    SynEdit1->SendScintilla(QsciScintillaBase::SCI_MARGINGETTEXT, line - 1, text.data());
    return QString::fromUtf8(text);
}

// Switches the whole display over and is also used to bring it to a known state: the constructor,
// the destructor and LoadExecute all call it with false.
void TMakroEditor4Form::SetDebugging(bool on)
{
    DefineMarkers(*SynEdit1);
    actDebug->setChecked(on);
    ActDebugRun->setEnabled(on);
    // Has to come before ReparseAndRun, which stops after loading the macro while the debugger is
    // inactive.
    fDebugger->SetActive(on);
    // Old marks, values and white text are removed here because PaintGutterGlyphs does nothing
    // once the debugger is off.
    SynEdit1->markerDeleteAll();
    SynEdit1->clearMarginText();
    SynEdit1->clearIndicatorRange(0, 0, SynEdit1->lines(), 0, kWhiteTextIndicator);
    if (on) {
        ListBox2->clear();
        SynEdit1->setMarginType(kValueMargin, QsciScintilla::TextMargin);
        // The margin is made as wide as this text, so there is room for about eight digits.
        SynEdit1->setMarginWidth(kValueMargin, "88888888");
        SynEdit1->setMarginType(kMarkMargin, QsciScintilla::SymbolMargin);
        SynEdit1->setMarginWidth(kMarkMargin, 16);
        ReparseAndRun();
    } else {
        SynEdit1->setMarginType(kValueMargin, QsciScintilla::NumberMargin);
        SynEdit1->setMarginWidth(kValueMargin, 60);
        SynEdit1->setMarginWidth(kMarkMargin, 0);
        RebuildConnectionButtons();
    }
    ToolBarConnections->setVisible(on);
    SynEdit1->viewport()->update();
}

// Loads the editor's text into the caller's macro itself, not into a copy; the destructor undoes
// this when the user closes without applying. The run comes before the repaint because buttons,
// names and gutter values are all read from the debugger afterwards.
void TMakroEditor4Form::ReparseAndRun()
{
    if (!FMakro)
        return;
    FMakro->LoadMakro(Lines());
    if (!fDebugger->Active())
        return;
    ListBox2->clear();
    fDebugger->Run();
    RebuildConnectionButtons();
    ShowConnectionNames();
    PaintGutterGlyphs(0, SynEdit1->lines() - 1);
    SynEdit1->viewport()->update();
}

void TMakroEditor4Form::RebuildConnectionButtons()
{
    // The panel is built on the first call, which the constructor makes through
    // SetDebugging(false), so the labels exist before ShowConnectionNames needs them.
    if (!PanelObj1) {
        auto* panel = new QWidget(ToolBarConnections);
        panel->setObjectName("ConnectionPanel");
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        PanelObj1 = new QLabel(panel);
        PanelObj1->setObjectName("PanelObj1");
        PanelObj2 = new QLabel(panel);
        PanelObj2->setObjectName("PanelObj2");
        row->addWidget(PanelObj1);
        row->addWidget(PanelObj2);
        ToolBarConnections->addWidget(panel);
    }
    auto* row = static_cast<QHBoxLayout*>(PanelObj1->parentWidget()->layout());
    // At least one button remains: 3 connections give buttons 0 to 2, while no connection or an
    // inactive debugger gives button 0 alone.
    const int wanted = fDebugger->Active() ? std::max(1, fDebugger->ConnectionCount()) : 1;
    while (int(fButtons.size()) > wanted) {
        // Deletion is deferred because this can run inside the click handler of the very button
        // being removed.
        fButtons.back()->deleteLater();
        fButtons.pop_back();
    }
    for (int i = int(fButtons.size()); i < wanted; ++i) {
        auto* button = new QToolButton(PanelObj1->parentWidget());
        button->setObjectName(QString("ConnectButton%1").arg(i));
        button->setText(QString(" %1 ").arg(i));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        // The captured i stays right since buttons are added and removed only at the end, so a
        // button never changes its place.
        connect(button, &QToolButton::clicked, this, [this, i] {
            fDebugger->SetConnectionIndex(i);
            ReparseAndRun();
        });
        row->insertWidget(i, button);
        fButtons.push_back(button);
    }
    const int current = fDebugger->ConnectionIndex();
    // Checking a button from code emits toggled but not clicked, so it does not start another run.
    if (current < int(fButtons.size()))
        fButtons[current]->setChecked(true);
}

void TMakroEditor4Form::ShowConnectionNames()
{
    PanelObj1->setText(QString::fromStdString("OBJ1: " + fDebugger->Obj1Name()));
    PanelObj2->setText(QString::fromStdString("OBJ2: " + fDebugger->Obj2Name()));
    for (QLabel* panel : {PanelObj1, PanelObj2})
        panel->setFixedWidth(panel->fontMetrics().horizontalAdvance(panel->text()) + 20);
}

void TMakroEditor4Form::AddMessage(const std::string& message, int line)
{
    auto* item = new QListWidgetItem(QString::fromStdString("Line " + std::to_string(line) + ": " + message), ListBox2);
    // The line is stored as the debugger counts it, from 1; the click handler of this list
    // subtracts 1.
    item->setData(Qt::UserRole, line);
}

// Lines count from 0 here and from 1 in the debugger, hence the + 1 in its calls. The range is
// clipped to the text, and -1 to -1, which stands for no line, runs the loop zero times.
void TMakroEditor4Form::PaintGutterGlyphs(int firstLine, int lastLine)
{
    if (!fDebugger->Active())
        return;
    lastLine = std::min(lastLine, SynEdit1->lines() - 1);
    for (int line = std::max(0, firstLine); line <= lastLine; ++line) {
        const QString value = QString::fromStdString(fDebugger->GetLIneValue(line + 1));
        if (GutterText(line + 1) != value)
            SynEdit1->setMarginText(line, value, 0);
        const unsigned wanted = WantedMarkers(fDebugger->GetLineInfos(line + 1));
        // Keeps the low five bits, (1 << 5) - 1 = 31, so that markers defined by others do not
        // make a line look changed.
        const unsigned have = SynEdit1->markersAtLine(line) & ((1u << MarkerCount) - 1);
        if (wanted == have)
            continue;
        // Without a marker number this removes every marker of the line, after which the wanted
        // ones are added again.
        SynEdit1->markerDelete(line);
        for (int m = 0; m < MarkerCount; ++m)
            if (wanted & (1u << m))
                SynEdit1->markerAdd(line, m);
        const int length = SynEdit1->text(line).size();
        if (wanted & (1u << BreakpointMark))
            SynEdit1->fillIndicatorRange(line, 0, line, length, kWhiteTextIndicator);
        else
            SynEdit1->clearIndicatorRange(line, 0, line, length, kWhiteTextIndicator);
    }
}

// A line outside the text stands for a change that is not tied to one line, so the whole gutter is
// repainted.
void TMakroEditor4Form::DebuggerBreakpointChange(int line)
{
    if (line < 1 || line > SynEdit1->lines())
        PaintGutterGlyphs(0, SynEdit1->lines() - 1);
    else
        PaintGutterGlyphs(line - 1, line - 1);
}

// Leaves fCurrentLine alone; that member follows in DebuggerCurrentLineChange when the debugger
// reports the change.
void TMakroEditor4Form::SetCurrentLine(int line)
{
    fDebugger->SetCurrentLine(line);
}

void TMakroEditor4Form::DebuggerCurrentLineChange()
{
    const int old = fCurrentLine;
    fCurrentLine = fDebugger->CurrentLine();
    // The line just left is repainted as well, or it would keep the blue of the current line.
    PaintGutterGlyphs(old - 1, old - 1);
    PaintGutterGlyphs(fCurrentLine - 1, fCurrentLine - 1);
    int caretLine, index;
    SynEdit1->getCursorPosition(&caretLine, &index);
    if (fCurrentLine > 0 && caretLine != fCurrentLine - 1)
        SynEdit1->setCursorPosition(fCurrentLine - 1, 0);
}

// A checkable action has already changed its state when it triggers, so isChecked() is the mode
// the user wants.
void TMakroEditor4Form::DebugExecute() { SetDebugging(actDebug->isChecked()); }

void TMakroEditor4Form::DebugRunExecute()
{
    if (fDebugger->Active())
        ReparseAndRun();
}

} // namespace kastro
