/*
 * Builds a header section either from a ready translation item or from a plain string.
 */
#include "CHeaderSection.h"

CHeaderSection::CHeaderSection(CTranslationItem text, QFlags<Qt::AlignmentFlag> alignment)
    : m_Text(text), m_Alignment(alignment)
{}

CHeaderSection::CHeaderSection(const QString& text, QFlags<Qt::AlignmentFlag> alignment) : m_Alignment(alignment)
{
    m_Text.SetText(text);
}
