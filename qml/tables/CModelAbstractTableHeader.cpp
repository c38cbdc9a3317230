/*
 * Setters for one column's properties, split by the side that writes. The Set functions emit the
 * signal each property names as its NOTIFY, so QML bindings read the value again.
 */
#include "CModelAbstractTableHeader.h"

#include <utility>

CModelAbstractTableHeader::CModelAbstractTableHeader(QObject* parent) : CModelBase(parent) {}

CModelAbstractTableHeader::~CModelAbstractTableHeader() = default;

KV_MODEL_STRING_TYPE(CModelAbstractTableHeader)

void CModelAbstractTableHeader::SetResizeable(bool resizeable)
{
    if (Assign(m_bResizeable, resizeable))
        emit signal_propResizeableChanged();
}

void CModelAbstractTableHeader::SetRole(QString role)
{
    if (Assign(m_strRole, std::move(role)))
        emit signal_propRoleChanged();
}

void CModelAbstractTableHeader::SetDefaultWidth(int width)
{
    if (Assign(m_iDefaultWidth, width))
        emit signal_propDefaultWidthChanged();
}

// The property's WRITE accessor: a write from QML is announced through signal_ResizeableChanged,
// which is not the property's NOTIFY signal, and only if Assign returns true.
void CModelAbstractTableHeader::propSetResizeable(bool resizeable)
{
    if (Assign(m_bResizeable, resizeable))
        emit signal_ResizeableChanged();
}

void CModelAbstractTableHeader::propSetRole(QString role)
{
    if (Assign(m_strRole, std::move(role)))
        emit signal_RoleChanged();
}
