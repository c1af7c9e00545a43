/*
 * Turns a template's code and a report's expressions into one script program and runs it.
 * AddExpression rewrites field references into calls of native routines and queues the result;
 * Compile places each queued expression as a numbered procedure between the template's
 * declarations and its main block; RunMainBlock and Evaluate then run parts of that program on one
 * machine. An expression's procedure passes its value to FrxValue, which leaves it in the shared
 * Result for Evaluate to return. Expressions must be added before Compile, and nothing can run
 * until Compile has built the machine.
 */
#include "reports/engine/frxscript.h"

#include "reports/engine/frxdisplayformat.h"
#include "reports/engine/frxtextfields.h"
#include "scripting/engine/compiler.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/registry.h"

namespace kastro {

namespace {

using script::NativeCall;

constexpr std::uint64_t kStepsPerRun = 100'000'000;

// The field of a table that an expression reads, and how the script sees it.
struct TfrxScriptField {
    // Not owned: the data set that the lookup gave must outlive every evaluation that reads it.
    TfrxDataSet* DataSet = nullptr;
    QString Name;
};

struct TfrxScriptExpression {
    QString Text;  // as written
    TfrxPosition Position;
    std::string Code;  // with fields and aggregates as calls
    // Set by Compile, which finds the routine by its name; Evaluate passes it to CallProc.
    int Proc = 0;
};

// The template code cut before its main block, so that the expressions' routines
// come after its declarations and before the main block.
struct TfrxCodeParts {
    std::string Declarations;
    // Kept when the code has no begin at depth 0, so that the compiled text still ends in a main
    // block.
    std::string MainBlock = "begin end.";
    int MainRow = 0;  // the main block's first row in the template code; 0 without one
};

// Finds the main block by walking the tokens and tracking how deeply blocks are nested. Working on
// tokens rather than raw text keeps a "begin" inside a string or comment from counting.
TfrxCodeParts SplitCode(const std::string& code)
{
    TfrxCodeParts parts;
    parts.Declarations = code;
    std::vector<std::string> files;
    std::vector<script::CompilerMessage> messages;
    const std::vector<script::Token> tokens = script::Lexer::Tokenize(code, "code", {}, files, messages);
    int depth = 0;
    const script::Token* mainBegin = nullptr;
    for (const script::Token& token : tokens) {
        switch (token.kind) {
        case script::Tok::Begin:
            // Routine bodies in the declarations open at depth 0 too, so each such begin replaces
            // the one before and the last one found is the main block.
            if (depth == 0)
                mainBegin = &token;
            ++depth;
            break;
        // These are closed by an end of their own; without counting them, their end would close
        // the surrounding begin too early and a nested begin could pass for the main block.
        case script::Tok::Case: case script::Tok::Try: case script::Tok::Record: case script::Tok::Class:
            ++depth;
            break;
        case script::Tok::EndKw:
            depth = std::max(0, depth - 1);
            break;
        default:
            break;
        }
    }
    if (mainBegin) {
        parts.Declarations = code.substr(0, mainBegin->pos.offset);
        parts.MainBlock = code.substr(mainBegin->pos.offset);
        parts.MainRow = mainBegin->pos.row;
    }
    return parts;
}

// Gives the field in the data set's own spelling, since later reads use that name; an empty string
// means there is no such field.
QString FieldNameIn(const TfrxDataSet& dataSet, const QString& name)
{
    for (const QString& field : dataSet.Fields())
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return field;
    return {};
}

QVariant BoxedValue(const script::Value& item)
{
    const auto* box = item.ref ? item.ref.as<script::BoxObj>() : nullptr;
    // An item that holds no box gives an invalid QVariant, the same result as an expression
    // without a value.
    if (!box)
        return {};
    const script::Value& v = box->value;
    // The box's kind tells which member of the value is filled: whole numbers, characters and
    // Booleans share the integer member, so reading it without the kind would lose the difference.
    switch (box->kind) {
    case 0: return QVariant(qlonglong(v.i));
    case 1: return QVariant(double(v.x));
    case 2: return QString::fromStdString(script::StrOf(v));
    case 3: return QString(QChar(char16_t(v.i)));
    case 4: return QVariant(v.i != 0);
    default:
        // A variant of the program's functions carries text.
        if (v.ref && v.ref.get()->heapKind == script::HeapKind::String)
            return QString::fromStdString(script::StrOf(v));
        return QString();
    }
}

} // namespace

// Everything the routines and the machine share. The registered lambdas capture this object's
// address, so it must not move; the owner holds it through a pointer. Report is a reference, so
// the template must outlive the script. Program and Machine are declared after Registry and are
// therefore destroyed before it.
struct TfrxReportScript::TfrxScriptState {
    const TfrxReportTemplate& Report;
    TfrxDataSetLookup DataSets;
    TfrxAggregateSource Aggregates;
    std::vector<TfrxScriptExpression> Expressions;
    std::vector<TfrxScriptField> Fields;
    script::Registry Registry;
    std::shared_ptr<script::Program> Program;
    std::unique_ptr<script::Machine> Machine;
    // Written by FrxValue while an expression's procedure runs, then returned by Evaluate.
    QVariant Result;
    // Rows of the compiled text: the declarations, then one per expression, then
    // the main block.
    int DeclarationRows = 0;
    int MainRow = 0;

    TfrxScriptState(const TfrxReportTemplate& report, const TfrxDataSetLookup& dataSets, TfrxAggregateSource aggregates)
        : Report(report), DataSets(dataSets), Aggregates(std::move(aggregates))
    {
    }

    [[noreturn]] void Fail(TfrxPosition pos, const QString& message) const
    {
        throw EfrxTemplateError(Report.FileName, pos, message);
    }

    // The argument is the index into Fields that ExpressionCode wrote into the call.
    TfrxScriptField& FieldAt(const NativeCall& c) { return Fields[std::size_t(c.Int(0))]; }

    void RegisterRoutines(const std::vector<TfrxUserFunction>& functions)
    {
        // Functions of the program may hand back a Variant.
        script::Symbol variant;
        // Added before the user functions below, because their declarations may name this type.
        variant.kind = script::SymKind::Type;
        variant.type = Registry.Types().variant;
        if (!Registry.Globals().Find("VARIANT"))
            Registry.Globals().Add("Variant", variant);
        Registry.AddRoutine("procedure FrxValue(const V: array of const)", [this](NativeCall& c) {
            // The expression arrives as an open array, which lets one routine take a value of any
            // type; only the first item counts, and an empty array leaves Result invalid.
            const auto* items = c.Arg(0).ref ? c.Arg(0).ref.as<script::AggObj>() : nullptr;
            Result = items && !items->items.empty() ? BoxedValue(items->items.front()) : QVariant();
        });
        Registry.AddRoutine("function FrxNum(I: Integer): Extended", [this](NativeCall& c) {
            const TfrxScriptField& field = FieldAt(c);
            // A value that does not convert to a number, such as a null one, reads as 0.
            c.ReturnFloat(field.DataSet->GetValue(field.Name).toDouble());
        });
        Registry.AddRoutine("function FrxStr(I: Integer): string", [this](NativeCall& c) {
            const TfrxScriptField& field = FieldAt(c);
            c.ReturnStr(field.DataSet->GetDisplayText(field.Name).toStdString());
        });
        Registry.AddRoutine("function FrxBool(I: Integer): Boolean", [this](NativeCall& c) {
            const TfrxScriptField& field = FieldAt(c);
            c.ReturnBool(field.DataSet->GetValue(field.Name).toBool());
        });
        Registry.AddRoutine("function FrxDate(I: Integer): TDateTime", [this](NativeCall& c) {
            const TfrxScriptField& field = FieldAt(c);
            c.ReturnFloat(FrxDateTimeNumber(field.DataSet->GetValue(field.Name)));
        });
        Registry.AddRoutine("function FrxSum(I: Integer): Extended",
                            [this](NativeCall& c) { c.ReturnFloat(Aggregates(int(c.Int(0)))); });
        // The aggregate source gives a double, which is cut to a whole number so that the script
        // sees an Integer.
        Registry.AddRoutine("function FrxCount(I: Integer): Integer",
                            [this](NativeCall& c) { c.ReturnInt(std::int64_t(Aggregates(int(c.Int(0))))); });
        for (const TfrxUserFunction& function : functions)
            Registry.AddRoutine(function.Declaration.toStdString(), function.Fn);
    }

    // The expression with each TABLE."FIELD" as a call reading it by its type.
    std::string ExpressionCode(const QString& expression, TfrxPosition pos)
    {
        QString code = expression;
        const std::vector<TfrxFieldReference> references = FindFieldReferences(expression);
        // Goes from the last reference to the first, because a replacement changes the text's
        // length and would shift the start of any reference behind it. With no fields registered
        // yet and two numeric ones, T."A" + T."B" becomes FrxNum(1) + FrxNum(0): B is replaced
        // first and gets number 0.
        for (auto reference = references.rbegin(); reference != references.rend(); ++reference) {
            TfrxDataSet* dataSet = DataSets ? DataSets(reference->DataSetName) : nullptr;
            if (!dataSet)
                Fail(pos, QStringLiteral("unknown data set %1").arg(reference->DataSetName));
            const QString name = FieldNameIn(*dataSet, reference->FieldName);
            if (name.isEmpty())
                Fail(pos, QStringLiteral("data set %1 has no field %2").arg(reference->DataSetName, reference->FieldName));
            // The reader's declared return type is what the compiler checks the expression
            // against. Blobs are read as text whatever their field type; types not named below are
            // read as numbers.
            const char* reader = "FrxNum";
            if (dataSet->IsBlobField(name) || dataSet->GetFieldType(name) == TfrxFieldType::String)
                reader = "FrxStr";
            else if (dataSet->GetFieldType(name) == TfrxFieldType::Boolean)
                reader = "FrxBool";
            else if (dataSet->GetFieldType(name) == TfrxFieldType::DateTime)
                reader = "FrxDate";
            // Fields.size() is the index that the push_back below is about to fill, so the two
            // lines must stay in this order.
            code.replace(reference->Start, reference->Length, QStringLiteral("%1(%2)").arg(QLatin1String(reader)).arg(Fields.size()));
            Fields.push_back({dataSet, name});
        }
        // One row per expression, so that a message's row tells which it is.
        code.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return code.toStdString();
    }

    // Where a row of the compiled text was written in the template.
    TfrxPosition TemplatePosition(int row, int column, const TfrxScriptExpression** expression) const
    {
        *expression = nullptr;
        // Counts from 0 at the first row after the declarations. With 2 declaration rows and 2
        // expressions, rows 3 and 4 give 0 and 1, and the main block begins at row 5 with 2.
        const int expressionRow = row - DeclarationRows - 1;
        if (row > DeclarationRows && expressionRow < int(Expressions.size())) {
            *expression = &Expressions[std::size_t(expressionRow)];
            return (*expression)->Position;
        }
        // Declaration rows are the same in both texts; main block rows have the expressions' rows
        // taken out again. In the example above, with the main block at row 2 of the template
        // code, row 5 gives 2 + 2 - 2 = 2.
        const int codeRow = row <= DeclarationRows ? row : MainRow + expressionRow - int(Expressions.size());
        return {Report.ScriptPosition.Line + codeRow - 1, column};
    }

    // For rows of the compiled text. A fault in an expression's row quotes the expression as it
    // was written, not the rewritten call.
    [[noreturn]] void FailAt(int row, int column, const std::string& text) const
    {
        const TfrxScriptExpression* expression = nullptr;
        const TfrxPosition pos = TemplatePosition(row, column, &expression);
        if (expression)
            Fail(pos, QStringLiteral("cannot work out [%1]: %2").arg(expression->Text, QString::fromStdString(text)));
        Fail(pos, QStringLiteral("template code: %1").arg(QString::fromStdString(text)));
    }
};

TfrxReportScript::TfrxReportScript(const TfrxReportTemplate& report, const TfrxDataSetLookup& dataSets,
                                   const std::vector<TfrxUserFunction>& functions, TfrxAggregateSource aggregates)
    : fState(std::make_unique<TfrxScriptState>(report, dataSets, std::move(aggregates)))
{
    // Done here so that the template code, the expressions and the user functions all find their
    // routines when Compile runs.
    fState->RegisterRoutines(functions);
}

// Defined here because the state's type is complete only in this file, and the unique_ptr needs
// the complete type to delete it.
TfrxReportScript::~TfrxReportScript() = default;

// The name must match the routine registered in RegisterRoutines, which passes the number on to
// the aggregate source.
QString TfrxReportScript::SumCall(int aggregate)
{
    return QStringLiteral("FrxSum(%1)").arg(aggregate);
}

QString TfrxReportScript::CountCall(int aggregate)
{
    return QStringLiteral("FrxCount(%1)").arg(aggregate);
}

int TfrxReportScript::AddExpression(const QString& expression, TfrxPosition pos, const QString& written)
{
    TfrxScriptExpression entry;
    entry.Text = written;
    entry.Position = pos;
    // Throws on an unknown data set or field before the entry joins the list, so a failed
    // expression takes no number.
    entry.Code = fState->ExpressionCode(expression, pos);
    fState->Expressions.push_back(std::move(entry));
    return int(fState->Expressions.size()) - 1;
}

void TfrxReportScript::Compile()
{
    TfrxScriptState& state = *fState;
    const TfrxCodeParts parts = SplitCode(state.Report.Script.toStdString());
    std::string text = parts.Declarations + "\n";
    // Counts the line break added after the declarations as well. Declarations with one break of
    // their own give 2, and the first expression then stands in row 3.
    state.DeclarationRows = int(std::count(parts.Declarations.begin(), parts.Declarations.end(), '\n')) + 1;
    state.MainRow = parts.MainRow;
    // Each procedure fills exactly one row, which TemplatePosition relies on; its name carries the
    // index by which it is looked up after compiling.
    for (std::size_t k = 0; k < state.Expressions.size(); ++k)
        text += "procedure FrxExpr" + std::to_string(k) + "; begin FrxValue([" + state.Expressions[k].Code + "]); end;\n";
    text += parts.MainBlock;

    script::CompileOptions options;
    options.fileName = state.Report.FileName.toStdString();
    script::CompileResult compiled = script::Compile(state.Registry, text, options);
    // Stops at the first error; messages of other kinds are passed over.
    for (const script::CompilerMessage& message : compiled.messages)
        if (message.kind == script::MessageKind::Error)
            state.FailAt(message.row, message.col, message.text);
    // Covers a compilation that failed without giving an error message.
    if (!compiled.Ok())
        state.Fail(state.Report.ScriptPosition, QStringLiteral("template code: it does not compile"));
    state.Program = compiled.program;
    for (std::size_t k = 0; k < state.Expressions.size(); ++k)
        state.Expressions[k].Proc = state.Program->FindProc("FrxExpr" + std::to_string(k));
    state.Machine = std::make_unique<script::Machine>(state.Registry, state.Program);
    // Code that never ends must not hang the program: each run of the main block or an
    // expression gets far more steps than any real report needs.
    state.Machine->SetStepBudget(kStepsPerRun);
    // A load failure is reported at the start of the template code, not at a row.
    if (!state.Machine->Load())
        state.Fail(state.Report.ScriptPosition, QStringLiteral("template code: %1").arg(QString::fromStdString(state.Machine->Error().text)));
}

// Needs Compile first. Runtime rows refer to the compiled text, so FailAt maps them back to the
// template.
void TfrxReportScript::RunMainBlock()
{
    if (!fState->Machine->Run()) {
        const script::RuntimeError& error = fState->Machine->Error();
        fState->FailAt(error.row, error.col, error.text);
    }
}

QVariant TfrxReportScript::Evaluate(int expression)
{
    TfrxScriptState& state = *fState;
    // Cleared first, so that a value from an earlier expression cannot be returned for this one.
    state.Result = QVariant();
    std::vector<script::Value> args;
    if (!state.Machine->CallProc(state.Expressions[std::size_t(expression)].Proc, args)) {
        const TfrxScriptExpression& entry = state.Expressions[std::size_t(expression)];
        // Names the expression's own position even when the fault arose in a template function
        // that it calls.
        state.Fail(entry.Position, QStringLiteral("cannot work out [%1]: %2")
                                       .arg(entry.Text, QString::fromStdString(state.Machine->Error().text)));
    }
    return state.Result;
}

} // namespace kastro
