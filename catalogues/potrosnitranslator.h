#pragma once
// The two background passes that put hardware item names and hardware group names
// into the current language. Item names are swapped whole and atomically on the
// items; the group lists are changed only on the main thread, through jobs the passes
// post, so readers never meet a list being re-sorted. A later language change
// supersedes every pass still running.

#include "catalogues/potdataobj.h"
#include "foundation/languagefiles.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TListaGrupaPotrosnog;

// The pass a translator belongs to and whether the catalogue still lives.
struct TTranslationPass {
    unsigned generation = 0;
    std::weak_ptr<void> alive;
};

class TPotrosniTranslator : public ThreadTranslator {
public:
    // The items are taken in list order now, on the main thread.
    TPotrosniTranslator(TListaGrupaPotrosnog* groups, std::vector<TPotDataHandle> items, TTranslationPass pass);

protected:
    void Execute() override;

private:
    TListaGrupaPotrosnog* fListaGrupa;
    std::vector<TPotDataHandle> fItems;
    TTranslationPass fPass;
};

class TGrupeTranslator : public ThreadTranslator {
public:
    TGrupeTranslator(TListaGrupaPotrosnog* groups, TTranslationPass pass);

protected:
    void Execute() override;

private:
    TListaGrupaPotrosnog* fListaGrupa;
    std::vector<std::string> fUids;
    TTranslationPass fPass;
};

// Starts a new pass: earlier passes stop writing.
TTranslationPass NewTranslationPass(std::weak_ptr<void> alive);

} // namespace kastro
