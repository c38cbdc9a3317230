#include "CUiBuilder.h"

#include "CThemeFileReader.h"

#include <QBuffer>
#include <QUiLoader>
#include <QWidget>

CUiBuilder::CUiBuilder(QString path, QSize limit) : CThemeBuilder(std::move(path), limit) {}

CUiBuilder::~CUiBuilder()
{
    if (m_pWidget)
        m_pWidget->deleteLater();
}

QWidget* CUiBuilder::GetWidget()
{
    if (m_pWidget)
        return m_pWidget;
    QByteArray bytes = ReadFile();
    if (bytes.isEmpty())
        return nullptr;
    // The form loader reads nesting by recursion: only what the limits allow
    // reaches it.
    if (!CThemeFileReader::CheckXml(bytes, GetFilePath()))
        return nullptr;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return nullptr;
    QUiLoader loader;
    m_pWidget = loader.load(&buffer, nullptr);
    return m_pWidget;
}

void CUiBuilder::Clear()
{
    if (m_pWidget) {
        m_pWidget->deleteLater();
        m_pWidget = nullptr;
    }
    CThemeBuilder::Clear();
}
