/*
 * Names the eight widgets the reserved seat dialog works with, each with its kind, and has the
 * base class build the form from them.
 */
#include "CReservedSeatDlgViewController.h"

namespace {
using V = CDialogFormView;
constexpr V::SEntry ReservedSeatWidgets[] = {
    {"PB_Take", V::Button},        {"PB_Leave", V::Button},      {"PB_Think", V::Button},
    {"LB_TableName", V::Label},    {"LB_GameType", V::Label},    {"LB_Stakes", V::Label},
    {"LB_HeaderText", V::Label},   {"LB_Countdown", V::Label},
};
static_assert(sizeof ReservedSeatWidgets / sizeof ReservedSeatWidgets[0] == 8, "the form's widgets");
} // namespace

CReservedSeatDlgViewController::CReservedSeatDlgViewController(QObject* parent)
    : CDialogFormView(parent, nullptr, Qt::WindowFlags(), Qt::NonModal, ReservedSeatWidgets, true)
{
    // The base class already holds the widget table by now, so the form is created last.
    CreateForm(QStringLiteral("reservedseatdlg"), QStringLiteral("res/ui/reservedseatdlg.ui"));
}

CReservedSeatDlgViewController::~CReservedSeatDlgViewController() = default;
