#include "CModelProgressBar.h"

CModelProgressBar::CModelProgressBar(QObject* parent) : CModelValueItem(parent)
{
    // A sample state for pages shown before the program fills them.
    m_Progress.SetText(QStringLiteral("80%"));
    SetMinValue(0.0);
    SetMaxValue(0.0);
    SetValue(0.8);
}

CModelProgressBar::~CModelProgressBar() = default;

KV_MODEL_STRING_TYPE(CModelProgressBar)
