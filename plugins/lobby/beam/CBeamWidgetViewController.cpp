/*
 * Binds the widgets of a loaded form to fixed positions in a list and routes property changes to
 * them by name. SetWidget() refills the list for each form and gives the form's frame a new web
 * view, which is held apart from the list. Widget() and slot_SetProperty() then find their target
 * through the same name-to-index mapping, so the order of the names and the order of filling must
 * agree.
 */
#include "CBeamWidgetViewController.h"

#include "CWebView.h"
#include "LobbyForms.h"
#include "Pathes.h"
#include "Themes.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
// The position here is the index in m_lstWidgets: labels 0 to 8, then the join button at 9 and the
// frame at 10. A new label moves the last two along by itself.
const char* const BeamPanelLabels[] = {"LB_Name",          "LB_LimitType",     "LB_GameType",
                                       "LB_BlindsHeader",  "LB_BlindsValue",   "LB_PlayersHeader",
                                       "LB_PlayersValue",  "LB_SeatCountHeader", "LB_SeatCountValue"};
const QString BeamPanelJoin = QStringLiteral("PB_Join");
const QString BeamPanelFrame = QStringLiteral("F_WebInfo");
const QString BeamPanelWeb = QStringLiteral("WV_WebInfo");
constexpr int BeamPanelLabelCount = int(sizeof BeamPanelLabels / sizeof BeamPanelLabels[0]);

int BeamPanelIndex(const QString& name)
{
    for (int i = 0; i < BeamPanelLabelCount; ++i) {
        if (name == QLatin1String(BeamPanelLabels[i]))
            return i;
    }
    if (name == BeamPanelJoin)
        return BeamPanelLabelCount;
    if (name == BeamPanelFrame)
        return BeamPanelLabelCount + 1;
    return -1;
}
} // namespace

CBeamWidgetViewController::CBeamWidgetViewController(QObject* parent, QWidget* host)
    : CUiViewController(parent, host)
{
    LobbyForms::Init();
    CreateWidget(Themes::General(), QStringLiteral("beamwidget"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/beamwidget.ui"), false));
    // Without a form this fills the list with eleven null entries, so lookups by name give null.
    SetWidget(nullptr);
}

CBeamWidgetViewController::~CBeamWidgetViewController()
{
    // The view is created without a parent and gets one from the frame's layout. A parented view
    // is left to its parent; the QPointer is null if it is already gone.
    if (m_pWebView && !m_pWebView->parent())
        delete m_pWebView;
}

QWidget* CBeamWidgetViewController::Widget(const QString& name) const
{
    if (name == BeamPanelWeb)
        return m_pWebView;
    const int index = BeamPanelIndex(name);
    return index >= 0 && index < m_lstWidgets.size() ? m_lstWidgets.at(index).data() : nullptr;
}

void CBeamWidgetViewController::SetWidget(QWidget* form)
{
    m_lstWidgets.clear();
    for (const char* name : BeamPanelLabels) {
        QLabel* pLabel = form ? GetLabel(form, QLatin1String(name)) : nullptr;
        // The beam's name and the values are the server's texts.
        if (pLabel)
            pLabel->setTextFormat(Qt::PlainText);
        // Appended even when null, since a skipped entry would shift all later indexes.
        m_lstWidgets << QPointer<QWidget>(pLabel);
    }
    QPushButton* pJoin = form ? GetPushButton(form, BeamPanelJoin) : nullptr;
    // The unique connection keeps one click from being delivered twice when the same form is set
    // again.
    if (pJoin)
        connect(pJoin, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked, Qt::UniqueConnection);
    m_lstWidgets << QPointer<QWidget>(pJoin);
    QFrame* pFrame = form ? GetFrame(form, BeamPanelFrame) : nullptr;
    m_lstWidgets << QPointer<QWidget>(pFrame);

    // Every form gets a web view of its own; the last form's goes later.
    if (m_pWebView) {
        // Deletion waits for the event loop, while the member is cleared at once so that lookups
        // no longer find the old view.
        m_pWebView->deleteLater();
        m_pWebView = nullptr;
    }
    if (pFrame) {
        m_pWebView = new CWebView(nullptr);
        m_pWebView->setObjectName(BeamPanelWeb);
        // A widget can have only one layout, so a frame that already has one keeps it.
        if (!pFrame->layout()) {
            auto* pLayout = new QVBoxLayout(pFrame);
            pLayout->setSpacing(0);
            pLayout->setContentsMargins(0, 0, 0, 0);
        }
        pFrame->layout()->addWidget(m_pWebView);
    }
}

void CBeamWidgetViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    if (identifier == BeamPanelWeb || BeamPanelIndex(identifier) >= 0) {
        if (QWidget* pWidget = Widget(identifier))
            SetProperty(pWidget, name, value);
        // A name of this panel ends here even if its widget is missing; only foreign names go to
        // the base class.
        return;
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}
