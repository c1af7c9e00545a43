#pragma once
// The report window's template tree: the ".fr3" templates of one folder filed by the
// language markers of the settings' language list ("name=marker" lines), the current
// language's alone or every language under its own node, and after them the
// templates whose names carry no marker.

#include "costing/foldertree.h"

#include <QString>
#include <QStringList>

namespace kastro {

class TLNGNameStorage : public TCategoryFileNameStorage {
public:
    TLNGNameStorage(const QStringList& languages, const QString& currentLanguage);

    bool CurrentOnly() const { return fCurrentOnly; }
    void SetCurrentOnly(bool value) { fCurrentOnly = value; }
    const QString& CurrentLng() const { return fCurrentLng; }

protected:
    void LoadItems() override;

private:
    // Templates of folder whose file names pass, then its subfolders holding any,
    // under parent (the root for none).
    void ScanFolder(TFolderItem* parent, const QString& folder, const std::function<bool(const QString&)>& accepts);

    QString fCurrentLng;
    bool fCurrentOnly = true;
};

} // namespace kastro
