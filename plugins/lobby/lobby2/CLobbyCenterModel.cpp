#include "CLobbyCenterModel.h"

#include "CLobbyMenuModel.h"

CLobbyCenterModel::CLobbyCenterModel(CLobbyMenuModel* menu, QObject* parent)
    : CLobbyCenterDataModel(parent), m_pMenu(menu), m_TableNone(nullptr)
{
    SetTableNone(&m_TableNone);
    SetTableActive(&m_TableNone);
}

CLobbyCenterModel::~CLobbyCenterModel() = default;
