/*
 * Looks up translated names on background threads and hands them over under one mutex and one
 * generation counter. NewTranslationPass raises the counter, and each item write and posted job
 * compares its own number with it under the lock. Both Execute methods call the base class first,
 * then GetValue, and leave changes to the group list to a posted job.
 */
#include "catalogues/potrosnitranslator.h"

#include "catalogues/grupapotrosnog.h"
#include "foundation/dispatcher.h"

#include <mutex>

namespace kastro {
namespace {

// Guards the current generation against the passes' writes of item names.
std::mutex& PassMutex()
{
    static std::mutex mutex;
    return mutex;
}
unsigned& CurrentGeneration()
{
    static unsigned generation = 0;
    return generation;
}

// A job for the main thread that runs only while its pass is current and the
// catalogue lives.
void PostForPass(const TTranslationPass& pass, std::function<void()> job)
{
    // The lock is held while the job runs, so no new pass can start halfway. The mutex is not
    // recursive: a job that called NewTranslationPass would deadlock.
    MainDispatcher().Post([pass, job = std::move(job)] {
        std::lock_guard lock(PassMutex());
        if (pass.generation == CurrentGeneration() && !pass.alive.expired())
            job();
    });
}

} // namespace

TTranslationPass NewTranslationPass(std::weak_ptr<void> alive)
{
    std::lock_guard lock(PassMutex());
    return {++CurrentGeneration(), std::move(alive)};
}

TPotrosniTranslator::TPotrosniTranslator(TListaGrupaPotrosnog* groups, std::vector<TPotDataHandle> items,
                                         TTranslationPass pass)
    : ThreadTranslator("Potrosni"), fListaGrupa(groups), fItems(std::move(items)), fPass(std::move(pass))
{
}

void TPotrosniTranslator::Execute()
{
    ThreadTranslator::Execute();
    for (const TPotDataHandle& item : fItems) {
        std::string name = GetValue(item->data->oznakaP);
        // Taken after the lookup, so GetValue blocks nobody. Check and write share one lock, so an
        // outdated pass cannot overwrite a newer name.
        std::lock_guard lock(PassMutex());
        if (fPass.generation != CurrentGeneration())
            return;
        item->data->SetNazivTranslate(std::move(name));
    }
    TListaGrupaPotrosnog* groups = fListaGrupa;
    PostForPass(fPass, [groups] { groups->UpdatePotrosniNames(); });
}

TGrupeTranslator::TGrupeTranslator(TListaGrupaPotrosnog* groups, TTranslationPass pass)
    : ThreadTranslator("GrupePotrosnog"), fListaGrupa(groups), fPass(std::move(pass))
{
    // GUIDs are copied now, so the thread need not touch the list. The job finds groups by GUID,
    // as positions may have changed.
    for (int i = 0; i < groups->Count(); ++i)
        fUids.push_back(groups->GetGrupa(i)->GUID());
}

void TGrupeTranslator::Execute()
{
    ThreadTranslator::Execute();
    std::vector<std::pair<std::string, std::string>> names;
    for (const std::string& uid : fUids)
        names.emplace_back(uid, GetValue(uid));
    TListaGrupaPotrosnog* groups = fListaGrupa;
    PostForPass(fPass, [groups, names = std::move(names)] {
        for (const auto& [uid, name] : names)
            for (int i = 0; i < groups->Count(); ++i)
                if (TGrupaPostrosnog* group = groups->GetGrupa(i); group->GUID() == uid) {
                    group->SetTranslatedNazivGrupe(name);
                    groups->SetText(i, group->GetNazivGrupe());
                }
    });
}

} // namespace kastro
