#include "CBuyInDialogViewController.h"

#include "CDynamicWidget.h"

#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QTimer>

namespace {
using V = CDialogFormView;
constexpr V::SEntry BuyInWidgets[] = {
    {"LB_ErrorMessage", V::Label},    {"LB_EquatesCurrency", V::Label},   {"LB_EquatesCurrencyAmount", V::Label},
    {"LB_MainCurrency", V::Label},    {"LB_MainCurrencyAmount", V::Label}, {"LB_BuyInAmount", V::Label},
    {"LB_Equates", V::Label},         {"LB_Password", V::Label},           {"LB_Countdown", V::Label},
    {"LB_MinBuyIn", V::Label},        {"LB_MinBuyInAmount", V::Label},     {"LB_MaxBuyIn", V::Label},
    {"LB_MaxBuyInAmount", V::Label},  {"PB_Max", V::Button},               {"PB_Min", V::Button},
    {"PB_CashierMorePlaymoney", V::Button}, {"PB_BuyIn", V::Button},       {"PB_Cancel", V::Button},
    {"GB_AccountBalance", V::GroupBox}, {"GB_BuyIn", V::GroupBox},         {"F_ErrorMessage", V::Frame},
    {"LE_BuyInAmount", V::LineEdit},  {"LE_EquatesAmount", V::LineEdit},   {"LE_Password", V::LineEdit},
};
} // namespace

CBuyInDialogViewController::CBuyInDialogViewController(QObject* parent, QWidget* parentWidget,
                                                       Qt::WindowModality modality)
    : CDialogFormView(parent, parentWidget, Qt::Dialog | Qt::WindowCloseButtonHint, modality, BuyInWidgets, true)
{
    CreateForm(QStringLiteral("buyindlg"), QStringLiteral("res/ui/buyindlg.ui"));
}

CBuyInDialogViewController::~CBuyInDialogViewController() = default;

void CBuyInDialogViewController::SetWidget(QWidget* form)
{
    CDialogFormView::SetWidget(form);
    // A theme's form cannot show the password.
    if (auto* pPassword = qobject_cast<QLineEdit*>(Widget(QStringLiteral("LE_Password"))))
        pPassword->setEchoMode(QLineEdit::Password);
    // The rows shown differ by offer (password, another currency, an error
    // in place of the amount): a window of the theme's fixed height left
    // the difference as an empty block above the buttons.
    if (CDynamicWidget* pWidget = GetDynamicWidget()) {
        pWidget->window()->removeEventFilter(this);
        pWidget->window()->installEventFilter(this);
    }
}

bool CBuyInDialogViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Fitted once the layout has taken the change, on the next turn: never
    // from inside the layout's own pass.
    const QEvent::Type type = event->type();
    if ((type == QEvent::LayoutRequest || type == QEvent::Show) && !m_bFitQueued) {
        m_bFitQueued = true;
        QTimer::singleShot(0, this, &CBuyInDialogViewController::FitHeight);
    }
    return CDialogFormView::eventFilter(watched, event);
}

void CBuyInDialogViewController::FitHeight()
{
    m_bFitQueued = false;
    CDynamicWidget* pWidget = GetDynamicWidget();
    QWidget* pWindow = pWidget ? pWidget->window() : nullptr;
    if (!pWindow || !pWindow->isVisible() || !pWindow->layout())
        return;
    QLayout* pLayout = pWindow->layout();
    const int height = pLayout->hasHeightForWidth() ? pLayout->totalHeightForWidth(pWindow->width())
                                                    : pLayout->totalSizeHint().height();
    if (height > 0 && height != pWindow->height())
        pWindow->resize(pWindow->width(), height);
}
