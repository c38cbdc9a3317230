#include "CCustomViewBuilder.h"

#include "CCustomViewData.h"
#include "Pathes.h"

CCustomViewBuilder::CCustomViewBuilder(QString path, QSize limit) : CThemeBuilder(std::move(path), limit) {}

CCustomViewBuilder::~CCustomViewBuilder()
{
    if (m_pData)
        m_pData->deleteLater();
}

CCustomViewData* CCustomViewBuilder::GetCustomViewData(const QStringList& ids)
{
    if (m_pData)
        return m_pData;
    m_pData = new CCustomViewData(ids);
    // Either file may be missing; the document holds what the other gave.
    m_pData->Append(GetFilePath());
    m_pData->Append(Pathes::ToCommonRes(QStringLiteral("res/fps.xml"), false));
    m_pData->CreateContainers();
    m_pData->CreateAliasMap();
    return m_pData;
}

void CCustomViewBuilder::Clear()
{
    if (m_pData) {
        m_pData->deleteLater();
        m_pData = nullptr;
    }
    CThemeBuilder::Clear();
}
