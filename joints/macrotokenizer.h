#pragma once
// The highlighter of the joint-macro language: it splits each line of a macro's
// INI-style text into tokens of fourteen kinds and gives each kind a display
// attribute. Four word lists decide which identifiers are key words (the names of
// the joint-formula context), object words (the keys of section lines), X words and
// Y words. A line starts in the range state the previous line ended in, so comments
// that span lines continue.

#include "joints/colorvalue.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

enum TtkTokenKind {
    tkComment, tkSection, tkIdentifier, tkKey, tkNull, tkNumber, tkSpace,
    tkString, tkSymbol, tkUnknown, TkObj, TkX, Tky, tkparam
};
inline constexpr int TokenKindCount = tkparam + 1;

enum TRangeState { rsANil, rsAnsi, rsPasStyle, rsCStyle, rsUnKnown };

// A display attribute: colours and font style of one token kind.
struct THighlightAttribute {
    enum StyleBit { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

    std::string StorageName; // section name in the settings file
    std::string DisplayName;
    ColorValue Foreground = ColorNone;
    ColorValue Background = ColorNone;
    int Style = 0;

    bool operator==(const THighlightAttribute&) const = default;
};

class TSynKMacroSyn {
public:
    // The attributes in the order they are registered, saved and loaded.
    enum AttributeIndex {
        CommentAttr, IdentifierAttr, SectionAttr, KeyAttr, ObjAttr, XAttr, YAttr,
        ParamAttr, NumberAttr, SpaceAttr, StringAttr, SymbolAttr, AttributeCount
    };

    TSynKMacroSyn();

    // Starts a line in the current range and reads its first token.
    void SetLine(std::string_view line);
    void Next();
    bool GetEol() const { return run_ > line_.size(); }

    TtkTokenKind GetTokenID() const { return tokenId_; }
    int GetTokenKind() const { return tokenId_; }
    std::string_view GetToken() const { return line_.substr(tokenPos_, run_ - tokenPos_); }
    // Byte offset of the token in the line.
    int GetTokenPos() const { return static_cast<int>(tokenPos_); }
    // None for tkNull.
    const THighlightAttribute* GetTokenAttribute() const { return AttributeOfKind(tokenId_); }
    const THighlightAttribute* AttributeOfKind(int kind) const;

    TRangeState GetRange() const { return fRange; }
    void SetRange(TRangeState range) { fRange = range; }
    void ResetRange() { fRange = rsUnKnown; }

    // 0 comment, 1 identifier, 2 key word, 3 string, 4 white space, 5 symbol; none otherwise.
    const THighlightAttribute* GetDefaultAttribute(int index) const;
    static std::string GetLanguageName() { return "General"; }
    static std::string GetFriendlyLanguageName() { return "General"; }

    THighlightAttribute& Attribute(int index) { return attributes_[index]; }
    const THighlightAttribute& Attribute(int index) const { return attributes_[index]; }
    THighlightAttribute& CommentAttri() { return attributes_[CommentAttr]; }
    THighlightAttribute& IdentifierAttri() { return attributes_[IdentifierAttr]; }
    THighlightAttribute& SectionAttri() { return attributes_[SectionAttr]; }
    THighlightAttribute& KeyAttri() { return attributes_[KeyAttr]; }
    THighlightAttribute& ObjAttri() { return attributes_[ObjAttr]; }
    THighlightAttribute& XAttri() { return attributes_[XAttr]; }
    THighlightAttribute& YAttri() { return attributes_[YAttr]; }
    THighlightAttribute& ParamAttri() { return attributes_[ParamAttr]; }
    THighlightAttribute& NumberAttri() { return attributes_[NumberAttr]; }
    THighlightAttribute& SpaceAttri() { return attributes_[SpaceAttr]; }
    THighlightAttribute& StringAttri() { return attributes_[StringAttr]; }
    THighlightAttribute& SymbolAttri() { return attributes_[SymbolAttr]; }

    // Each setter upper-cases the entries, keeps them sorted and signals a change.
    void SetKeyWords(const std::vector<std::string>& words);
    void SetObjWords(const std::vector<std::string>& words);
    void SetXWords(const std::vector<std::string>& words);
    void SetYWords(const std::vector<std::string>& words);
    const std::vector<std::string>& KeyWords() const { return fKeyWords; }
    const std::vector<std::string>& ObjWords() const { return fObjWords; }
    const std::vector<std::string>& XWords() const { return fXWords; }
    const std::vector<std::string>& YWords() const { return fYWords; }

    // Equal to a key word (ignoring case); begins with an object, X or Y word.
    bool IsKeyword(std::string_view token) const;
    bool IsObjword(std::string_view token) const;
    bool IsXword(std::string_view token) const;
    bool IsYword(std::string_view token) const;

    // Called after a word list or, through Changed(), an attribute changes.
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }
    void Changed() const;

private:
    char At(size_t i) const { return i < line_.size() ? line_[i] : '\0'; }
    void ScanCharacter();
    void ScanRange();
    void ScanCommentUntil(std::string_view close);
    void ScanNumber();
    void ScanIdentifier();
    void ScanString();
    void ScanUnknown();

    TRangeState fRange = rsUnKnown;
    TtkTokenKind tokenId_ = tkNull;
    std::array<THighlightAttribute, AttributeCount> attributes_;
    std::vector<std::string> fKeyWords, fObjWords, fXWords, fYWords;
    std::function<void()> onChange_;

    std::string_view line_;
    size_t tokenPos_ = 0;
    size_t run_ = 0;
};

// Word lists and colours of the joint-macro editor's highlighter.
void ConfigureForMacroEditor(TSynKMacroSyn& highlighter);

} // namespace kastro
