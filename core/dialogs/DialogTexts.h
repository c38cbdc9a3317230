#pragma once

#include "CTranslationItem.h"
#include "CUiController.h"

#include <QString>

// The fixed texts of a dialog, kept as a table of widget, key and area.
namespace DialogTexts {

struct SText
{
    const char* identifier;
    const char* key;
    const char* area;
};

inline CTranslationItem Item(const char* key, const char* area)
{
    CTranslationItem item;
    item.SetTranslationKey(QLatin1String(key), QLatin1String(area));
    return item;
}

template <size_t N> void SetKeys(CUiController* controller, const SText (&texts)[N])
{
    for (const SText& text : texts)
        controller->SetTranslationKey(QLatin1String(text.identifier), QLatin1String(text.key),
                                      QLatin1String(text.area));
}

} // namespace DialogTexts
