/*
 * Supplies the translated texts, the category and the icons shared by the table's option pages,
 * and registers the compiled-in icons once.
 */
#include "CTableOptionsPage.h"

#include "CTranslationItem.h"
#include "Pathes.h"

Q_LOGGING_CATEGORY(lcTableOptions, "kestrova.table.options")

static void InitTableOptionsIcons()
{
    // Q_INIT_RESOURCE must not be used inside a namespace, hence this function at global scope.
    Q_INIT_RESOURCE(tableoptionsicons);
}

namespace TableOptionsPages {

QString Translated(const QString& key, const QString& area)
{
    CTranslationItem item;
    item.SetTranslationKey(key, area);
    return item.GetTranslatedText();
}

QString Category()
{
    return Translated(QStringLiteral("TABLE"), QStringLiteral("CORE"));
}

QString Icon(const QString& name)
{
    return Pathes::ToCommonRes(QStringLiteral("res/icon/") + name + QStringLiteral(".png"), false);
}

void EnsureResources()
{
    static const bool s_bDone = (InitTableOptionsIcons(), true);
    Q_UNUSED(s_bDone)
}

} // namespace TableOptionsPages
