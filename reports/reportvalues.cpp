/*
 * Turns pictures, object marks and materials into plain cell values; a missing object, mark or
 * group gives an empty text or -1.
 */
#include "reports/reportvalues.h"

#include "catalogues/matcatalogue.h"
#include "model/kastromark.h"
#include "model/kastroobject.h"

#include <QBuffer>

namespace kastro {

QByteArray PictureBlob(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null image cannot be saved, so the blob then stays empty.
    image.save(&buffer, "PNG");
    return bytes;
}

QString MarkTextOf(const TKastroObject* object)
{
    const IKastroMark* mark = object ? object->ExistingMark() : nullptr;
    return mark ? QString::fromStdString(mark->Text()) : QString();
}

int MaterialGroupIndex(const TMatTex* material)
{
    const Tmatdata* group = material ? material->Owner() : nullptr;
    return group ? group->IndexOfEntry(material) : -1;
}

} // namespace kastro
