#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class Ui_W_ConnectionDesignerPage;

// The developer page "Connection": moves the client to another server
// installation. It shows the configuration's connection values, offers one
// preset per entry of res/config/connections.xml, and "Apply" writes the
// values into the configuration, deletes the stores that belong to the old
// installation (lobby lists, player information, hand histories), switches
// the updates off and restarts the program.
class CConnectionDesignerPage : public QWidget
{
    Q_OBJECT

public:
    // One preset connection of the list.
    struct SData
    {
        int iRow = 0;
        int iColumn = 0;
        int iDomainSet = 0;
        int iCasinoID = 0;
        int iSubSkinID = 0;
        QString strRSyncConfig;
        QString strEncKeyAdd;
        QString strEncKeyUpdate;
        QString strName;
        QStringList lstAddresses;
    };

    explicit CConnectionDesignerPage(QWidget* parent = nullptr);
    ~CConnectionDesignerPage() override;

    void ReadConnections();
    void CreateButtons();
    const QList<SData>& Presets() const { return m_lstData; }

public slots:
    void slot_ConnectionClicked(int id);
    void slot_Apply();
    void slot_Reload();
    void slot_DisableConfigUpdatesClicked();
    void slot_DisableUpdatesChanged();
    void slot_NonModalNetwDlgChanged();

private:
    // The thirteen values in one transaction; false, with nothing written,
    // when the store is not open or a write fails.
    bool WriteConfiguration(QString* pError);

    Ui_W_ConnectionDesignerPage* m_pUi = nullptr;
    QList<SData> m_lstData;
};
