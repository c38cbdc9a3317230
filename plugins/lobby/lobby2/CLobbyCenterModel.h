#pragma once

#include "CLobbyCenterDataModel.h"

#include <QPointer>

class CLobbyMenuModel;

// The centre of the second-generation lobby. It holds the set shown for
// the entries without a list (an empty table) and publishes it as the
// active one; the filters, lists and tables of the four game kinds join it.
class CLobbyCenterModel : public CLobbyCenterDataModel
{
    Q_OBJECT

public:
    explicit CLobbyCenterModel(CLobbyMenuModel* menu, QObject* parent = nullptr);
    ~CLobbyCenterModel() override;

private:
    QPointer<CLobbyMenuModel> m_pMenu;
    CModelAbstractTable m_TableNone;
};
