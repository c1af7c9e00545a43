/*
 * Turns script text into a Program: Compile tokenizes, stops on a lexer error, then runs
 * CompileProgram, which returns null on failure. The helpers here move the token cursor pos_,
 * record messages, and append instructions, constants, imports and variable slots to the program.
 * A syntax error travels as a CompileFailed exception to the public parse methods, so the first
 * one ends the parse. Lone headers and types take a similar route through ParseHeaderText and
 * ParseTypeText, where BeginDeclaring must run before parsing because it supplies the procedure
 * and context that the helpers write to.
 */
#include "scripting/engine/parser.h"

#include "foundation/textcase.h"

#include <algorithm>
#include <tuple>

namespace kastro::script {

Parser::Parser(Registry& registry, std::vector<Token> tokens, const CompileOptions& options,
               std::vector<CompilerMessage>& messages, std::vector<std::string> files)
    : reg_(registry), tokens_(std::move(tokens)), options_(options), messages_(messages)
{
    program_ = std::make_shared<Program>();
    program_->files = std::move(files);
    program_->types = std::make_shared<TypeTable>();
    // Script names go into a scope whose parent is the registry's globals, so host names can be
    // found without script declarations being added to the registry.
    programScope_ = std::make_unique<Scope>(&registry.Globals());
    typeSink_ = program_->types.get();
}

// Prepares for a header or type that has no program around it. The scratch procedure gives
// constant expressions, such as array bounds, a place to emit code before folding. Types go to the
// registry's table because ParseTypeText returns a bare pointer after its parser, and the program
// that parser holds, are gone.
void Parser::BeginDeclaring()
{
    declaring_ = true;
    typeSink_ = &reg_.Types();
    Procedure scratch;
    scratch.sig = std::make_shared<Signature>();
    program_->procs.push_back(std::move(scratch));
    ctx_ = std::make_unique<ProcCtx>();
}

const Token& Parser::PeekTok(int ahead) const
{
    const std::size_t at = std::min(pos_ + ahead, tokens_.size() - 1);
    return tokens_[at];
}

bool Parser::AtWord(const char* upper) const
{
    return At(Tok::Ident) && UpperUtf8(Cur().text) == upper;
}

bool Parser::Accept(Tok k)
{
    if (!At(k))
        return false;
    ++pos_;
    return true;
}

void Parser::Expect(Tok k)
{
    if (!Accept(k))
        Fail(std::string(TokenText(k)) + " expected");
}

std::string Parser::ExpectIdent()
{
    // A few keywords are ordinary names after a dot or in declarations.
    if (!At(Tok::Ident) && !At(Tok::String_) && !At(Tok::Exit_))
        Fail("Identifier expected");
    return tokens_[pos_++].text;
}

void Parser::Fail(const std::string& text) { FailAt(Cur().pos, text); }

// Does not return: callers rely on the throw and go on without checking a result. A file index
// past the end of the list gives an empty module name.
void Parser::FailAt(const SourcePos& at, const std::string& text)
{
    const std::string& module = at.file < static_cast<int>(program_->files.size()) ? program_->files[at.file] : std::string();
    messages_.push_back({MessageKind::Error, text, at.offset, at.row, at.col, module});
    throw CompileFailed{};
}

void Parser::Warn(const SourcePos& at, const std::string& text, MessageKind kind)
{
    messages_.push_back({kind, text, at.offset, at.row, at.col, program_->files[at.file]});
}

void Parser::HintUnusedVariables(const Scope& scope)
{
    std::vector<const Symbol*> unused = scope.UnusedVariables();
    std::sort(unused.begin(), unused.end(), [](const Symbol* a, const Symbol* b) {
        return std::tie(a->declaredAt.file, a->declaredAt.offset) < std::tie(b->declaredAt.file, b->declaredAt.offset);
    });
    for (const Symbol* sym : unused)
        Warn(sym->declaredAt, "Variable '" + sym->name + "' never used", MessageKind::Hint);
}

// Bounds the parser's recursion: with maxNesting at 2, the third open level fails. depth_ then
// stays raised, which does no harm because the exception ends the parse.
void Parser::Enter()
{
    if (++depth_ > options_.maxNesting)
        Fail("Nesting too deep");
}

// Searches from the context's scope, or from the program scope when the context has none, as in
// the main block. A hit marks the symbol used, and RoutineDeclaration reads that flag for its
// missing-result warning, so even a mere probe counts.
Symbol* Parser::Lookup(const std::string& name)
{
    const std::string upper = UpperUtf8(name);
    Symbol* sym = ctx_ && ctx_->scope ? ctx_->scope->Find(upper) : programScope_->Find(upper);
    if (sym)
        sym->used = true;
    return sym;
}

int Parser::Emit(Op op, int a, int b, int c)
{
    // code and pos grow in step, so an instruction's index also finds its source position. That
    // position is the token just consumed: with pos_ at 5 it is token 4.
    Procedure& p = CurProc();
    p.code.push_back({op, a, b, c});
    p.pos.push_back(tokens_[pos_ == 0 ? 0 : pos_ - 1].pos);
    return static_cast<int>(p.code.size()) - 1;
}

int Parser::Constant(Value v)
{
    program_->constants.push_back(std::move(v));
    return static_cast<int>(program_->constants.size()) - 1;
}

// Repeated uses of an import share one entry, matched without regard to case, which keeps the
// position of the first use.
int Parser::ImportOf(ImportKind kind, const std::string& cls, const std::string& name, const std::string& var,
                     const SourcePos* at)
{
    auto& imports = program_->imports;
    for (std::size_t k = 0; k < imports.size(); ++k)
        if (imports[k].kind == kind && SameTextUtf8(imports[k].className, cls) && SameTextUtf8(imports[k].name, name)
            && SameTextUtf8(imports[k].variable, var))
            return static_cast<int>(k);
    imports.push_back({kind, nullptr, cls, name, var, at ? *at : Cur().pos});
    return static_cast<int>(imports.size()) - 1;
}

bool Parser::NeedsInit(const Type* t) const
{
    return t && (t->kind == TypeKind::Record || t->kind == TypeKind::Array);
}

void Parser::InitSlot(int slot, const Type* type, bool global)
{
    if (!NeedsInit(type))
        return;
    program_->initTypes.push_back(type);
    Emit(global ? Op::InitGlobal : Op::InitLocal, slot, static_cast<int>(program_->initTypes.size()) - 1);
}

int Parser::AddLocal(const std::string& name, const Type* type, bool byRef)
{
    // Slots follow the order of calls: a function with two parameters gives them 0 and 1, Result
    // 2, and its own variables 3 onwards.
    Procedure& p = CurProc();
    const int slot = p.localCount++;
    p.locals.push_back({name, slot, type, byRef});
    return slot;
}

int Parser::NewSlot(const std::string& name, const Type* type)
{
    if (!InMain())
        return AddLocal(name, type);
    const int slot = globalCount_++;
    program_->globals.push_back({name, slot, type});
    return slot;
}

int Parser::DeclareVariable(const std::string& name, const Type* type, const SourcePos& declaredAt)
{
    Symbol sym;
    sym.declaredAt = declaredAt;
    sym.kind = SymKind::Var;
    sym.type = type;
    sym.level = ctx_->level;
    sym.slot = NewSlot(name, type);
    DeclScope().Add(name, sym);
    // This instruction lands ahead of the body's code, because Block handles declarations before
    // begin.
    InitSlot(sym.slot, type, InMain());
    return sym.slot;
}

std::shared_ptr<Program> Parser::CompileProgram()
{
    try {
        Procedure main;
        main.name = "main";
        main.sig = std::make_shared<Signature>();
        // Main has to be procedure 0: the context points there, and FindProc starts its search at
        // 1.
        program_->procs.push_back(std::move(main));
        ctx_ = std::make_unique<ProcCtx>();
        ctx_->proc = 0;
        ctx_->level = 0;
        if (Accept(Tok::Program)) {
            ExpectIdent();
            Expect(Tok::Semi);
        }
        if (Accept(Tok::Uses)) {
            do
                ExpectIdent();
            while (Accept(Tok::Comma));
            Expect(Tok::Semi);
        }
        Block(true);
        Expect(Tok::Dot);
        HintUnusedVariables(*programScope_);
        // Block sets defined once a body is compiled, so this check must wait for the whole
        // program. Nested routines are covered too, as they share the same list.
        for (const Procedure& p : program_->procs)
            if (!p.defined)
                Fail("Unsatisfied forward declaration of '" + p.name + "'");
        return program_;
    } catch (const CompileFailed&) {
        return nullptr;
    }
}

// Succeeds only if nothing follows the header and its optional semicolon. On failure, name and sig
// may already have been changed.
bool Parser::ParseHeaderOnly(std::string& name, std::shared_ptr<Signature>& sig)
{
    BeginDeclaring();
    try {
        const bool isFunction = Accept(Tok::Function);
        const bool isCtor = !isFunction && Accept(Tok::Constructor);
        // a host destructor is called like any method without a result
        if (!isFunction && !isCtor && !Accept(Tok::Destructor))
            Expect(Tok::Procedure);
        name = ExpectIdent();
        sig = At(Tok::LParen) ? ParamList() : std::make_shared<Signature>();
        sig->isConstructor = isCtor;
        if (isFunction) {
            Expect(Tok::Colon);
            sig->result = TypeSpec();
        }
        Accept(Tok::Semi);
        return At(Tok::End);
    } catch (const CompileFailed&) {
        return false;
    }
}

const Type* Parser::ParseTypeOnly(const std::string& name)
{
    BeginDeclaring();
    try {
        // The name goes to a newly built type; text that merely names an existing type returns
        // that type unchanged.
        const Type* t = TypeSpec(name);
        Accept(Tok::Semi);
        return At(Tok::End) ? t : nullptr;
    } catch (const CompileFailed&) {
        return nullptr;
    }
}

int Program::FindProc(const std::string& name) const
{
    // Index 0 is the main block and is passed over. Nested routines match as Outer.Inner, and
    // among overloads the first entry wins.
    for (std::size_t k = 1; k < procs.size(); ++k)
        if (SameTextUtf8(procs[k].name, name))
            return static_cast<int>(k);
    return -1;
}

int Program::FindGlobal(const std::string& name) const
{
    for (const GlobalInfo& g : globals)
        if (SameTextUtf8(g.name, name))
            return g.slot;
    return -1;
}

std::string CompilerMessage::Format() const
{
    const char* kindText = kind == MessageKind::Error ? "Error" : kind == MessageKind::Warning ? "Warning" : "Hint";
    return std::string("[") + kindText + "] " + module + "(" + std::to_string(row) + ":" + std::to_string(col)
        + "): " + text;
}

CompileResult Compile(Registry& registry, const std::string& text, const CompileOptions& options)
{
    CompileResult result;
    std::vector<std::string> files;
    std::vector<Token> tokens = Lexer::Tokenize(text, options.fileName, options.needFile, files, result.messages);
    for (const CompilerMessage& m : result.messages)
        if (m.kind == MessageKind::Error)
            return result;
    Parser parser(registry, std::move(tokens), options, result.messages, std::move(files));
    result.program = parser.CompileProgram();
    return result;
}

namespace {
std::unique_ptr<Parser> DeclarationParser(Registry& registry, const std::string& text,
                                          std::vector<CompilerMessage>& messages)
{
    // Static, so the options still exist if the parser refers to them after this function returns.
    static const CompileOptions options;
    std::vector<std::string> files;
    std::vector<Token> tokens = Lexer::Tokenize(text, "declaration", {}, files, messages);
    return std::make_unique<Parser>(registry, std::move(tokens), options, messages, std::move(files));
}
} // namespace

bool ParseHeaderText(Registry& registry, const std::string& text, std::string& name,
                     std::shared_ptr<Signature>& sig)
{
    // Declared before the parser that reports into it, so it is destroyed later. Any lexer
    // message, even a warning, rejects the text.
    std::vector<CompilerMessage> messages;
    auto parser = DeclarationParser(registry, text, messages);
    return messages.empty() && parser->ParseHeaderOnly(name, sig);
}

const Type* ParseTypeText(Registry& registry, const std::string& name, const std::string& text)
{
    std::vector<CompilerMessage> messages;
    auto parser = DeclarationParser(registry, text, messages);
    return messages.empty() ? parser->ParseTypeOnly(name) : nullptr;
}

} // namespace kastro::script
