/*
 * Keeps a list column's caption as a translation item, so ReTranslate can refresh it in place and
 * GetText hands out its translated text; the alignment stays as constructed.
 */
#pragma once

#include "CTranslationItem.h"
#include "rowane_global.h"

#include <QString>

// One column header of a list: its text and alignment.
class ROWANE_EXPORT CHeaderSection
{
public:
    CHeaderSection(CTranslationItem text, QFlags<Qt::AlignmentFlag> alignment);
    CHeaderSection(const QString& text, QFlags<Qt::AlignmentFlag> alignment);

    QString GetText() const { return m_Text.GetTranslatedText(); }
    Qt::Alignment GetAlignment() const { return m_Alignment; }
    void ReTranslate() { m_Text.ReTranslate(); }

private:
    CTranslationItem m_Text;
    Qt::Alignment m_Alignment;
};
