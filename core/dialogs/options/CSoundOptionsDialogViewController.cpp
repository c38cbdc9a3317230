/*
 * Binds the volume label, check boxes, slider and sample button of the sound options form, so that
 * the controller can set their properties by name. User input is forwarded through slots inherited
 * from CUiViewController.
 */
#include "CSoundOptionsDialogViewController.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {
const char* const SoundCheckBoxes[] = {"CB_SoundsEnabled", "CB_SoundEffects", "CB_DealerSpeech", "CB_AlertSounds",
                                  "CB_WinningSounds"};
} // namespace

CSoundOptionsDialogViewController::CSoundOptionsDialogViewController(QObject* parent)
    : COptionsPageViewController(parent, QStringLiteral("soundoptionsdialog"))
{}

CSoundOptionsDialogViewController::~CSoundOptionsDialogViewController() = default;

bool CSoundOptionsDialogViewController::Init()
{
    CUiViewController::Init();
    return true;
}

void CSoundOptionsDialogViewController::SetWidget(QWidget* form)
{
    // Drops the widgets of an earlier form, which Bound would otherwise find first.
    ClearBound();
    Bind(GetLabel(form, QStringLiteral("LB_Volume")));
    for (const char* name : SoundCheckBoxes)
        BindCheckBox(form, QLatin1String(name));
    QSlider* pSlider = GetSlider(form, QStringLiteral("SL_Volume"));
    Bind(pSlider);
    // valueChanged also fires when code sets the value, so a volume set by the controller comes
    // back through this connection with the same number.
    if (pSlider)
        connect(pSlider, &QSlider::valueChanged, this, &CUiViewController::slot_SliderValueChanged,
                Qt::UniqueConnection);
    QPushButton* pSample = GetPushButton(form, QStringLiteral("PB_Sample"));
    Bind(pSample);
    if (pSample)
        connect(pSample, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                Qt::UniqueConnection);
}
