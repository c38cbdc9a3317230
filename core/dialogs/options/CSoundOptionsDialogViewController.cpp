#include "CSoundOptionsDialogViewController.h"

#include "CoreResources.h"
#include "Pathes.h"
#include "Themes.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {
const char* const CheckBoxes[] = {"CB_SoundsEnabled", "CB_SoundEffects", "CB_DealerSpeech", "CB_AlertSounds",
                                  "CB_WinningSounds"};
} // namespace

CSoundOptionsDialogViewController::CSoundOptionsDialogViewController(QObject* parent)
    : CUiViewController(parent, nullptr)
{
    CoreResources::Init();
    CreateWidget(Themes::General(), QStringLiteral("soundoptionsdialog"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/soundoptionsdialog.ui"), false));
}

CSoundOptionsDialogViewController::~CSoundOptionsDialogViewController() = default;

bool CSoundOptionsDialogViewController::Init()
{
    CUiViewController::Init();
    return true;
}

void CSoundOptionsDialogViewController::SetWidget(QWidget* form)
{
    m_lstWidgets.clear();
    m_lstWidgets.append(GetLabel(form, QStringLiteral("LB_Volume")));
    for (const char* name : CheckBoxes) {
        QCheckBox* pBox = GetCheckBox(form, QLatin1String(name));
        m_lstWidgets.append(pBox);
        if (pBox)
            connect(pBox, &QCheckBox::stateChanged, this, &CUiViewController::slot_CheckBoxChangedState,
                    Qt::UniqueConnection);
    }
    QSlider* pSlider = GetSlider(form, QStringLiteral("SL_Volume"));
    m_lstWidgets.append(pSlider);
    if (pSlider)
        connect(pSlider, &QSlider::valueChanged, this, &CUiViewController::slot_SliderValueChanged,
                Qt::UniqueConnection);
    QPushButton* pSample = GetPushButton(form, QStringLiteral("PB_Sample"));
    m_lstWidgets.append(pSample);
    if (pSample)
        connect(pSample, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                Qt::UniqueConnection);
}

void CSoundOptionsDialogViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    for (const QPointer<QWidget>& pWidget : qAsConst(m_lstWidgets)) {
        if (pWidget && pWidget->objectName() == identifier) {
            SetProperty(pWidget, name, value);
            return;
        }
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}
