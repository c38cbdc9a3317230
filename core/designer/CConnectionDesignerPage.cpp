/*
 * Drives a page that points the client at another server installation. Construction reads the
 * presets, makes a button for each and fills the fields from the current configuration. A preset
 * button or a reload only changes the fields; Apply is what writes them to the store. It commits
 * the values first, and only then deletes the local databases, changes two settings and asks for a
 * restart. The check boxes work apart from this and change their settings at once. Buttons know
 * their preset by its index in m_lstData, so the list must not be reordered once they exist.
 */
#include "CConnectionDesignerPage.h"

#include "CConfig.h"
#include "CConfigDB.h"
#include "CHandHistoryDB.h"
#include "CLobbyListDB.h"
#include "CManInTheMiddle.h"
#include "CMessageBox.h"
#include "CPlayerInfoDB.h"
#include "CSettings.h"
#include "CThemeFileReader.h"
#include "CoreResources.h"
#include "FileFunctions.h"
#include "LogCategories.h"
#include "Pathes.h"
#include "ui_W_ConnectionDesignerPage.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalMapper>
#include <QSqlDatabase>

Q_DECLARE_LOGGING_CATEGORY(lcCore)

namespace {
const QString ConnectionList = QStringLiteral("res/config/connections.xml");
// More addresses than the page has fields are left out.
constexpr int AddressFields = 4;

int NumberAttribute(const QDomElement& element, const char* name)
{
    // Missing or not a number: 0.
    return element.attribute(QLatin1String(name)).toInt();
}

// A store that belongs to the installation being left: its singleton and
// connection go first, so that the file is free.
void DeleteStore(void (*destroy)(), const QString& path)
{
    // The file path doubles as the name of the Qt database connection. Qt wants no database object
    // or query left on a connection when it is removed, hence the singleton goes before it.
    destroy();
    QSqlDatabase::removeDatabase(path);
    // A file that is not there needs no tries.
    if (!QFileInfo::exists(path))
        return;
    // A failure is only logged: the new configuration is already committed by now, so the caller
    // carries on with the other stores and the restart.
    if (!FileFunctions::DoAction(FileFunctions::FA_REMOVE, path))
        qCWarning(lcCore) << "could not remove the store" << path;
}
} // namespace

CConnectionDesignerPage::CConnectionDesignerPage(QWidget* parent)
    : QWidget(parent), m_pUi(new Ui_W_ConnectionDesignerPage)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("W_ConnectionDesignerPage"));
    m_pUi->setupUi(this);
    // The shipped connection list is compiled in.
    CoreResources::Init();
    // The order matters: the list comes from the resources set up above, and the buttons are made
    // from the list.
    ReadConnections();
    CreateButtons();
    slot_Reload();

    const CSettings* pSettings = CSettings::GetInstance();
    // The first two boxes say "disable" while the settings say "enabled", hence the negation here
    // and again in their slots. The third box and its setting mean the same.
    m_pUi->GB_DisableConfigUpdates->setChecked(!pSettings->GetConfigUpdatesEnabled());
    m_pUi->CB_DisableUpdates->setChecked(!pSettings->GetUpdatesEnabled());
    m_pUi->CB_NonModalNetwDlg->setChecked(pSettings->GetNonModalNetwDlg());

    connect(m_pUi->PB_Apply, &QPushButton::clicked, this, &CConnectionDesignerPage::slot_Apply);
    connect(m_pUi->PB_Reload, &QPushButton::clicked, this, &CConnectionDesignerPage::slot_Reload);
    // clicked comes from the user's action and not from setChecked(), so filling the boxes from
    // code never writes a setting back.
    connect(m_pUi->GB_DisableConfigUpdates, &QGroupBox::clicked, this,
            &CConnectionDesignerPage::slot_DisableConfigUpdatesClicked);
    connect(m_pUi->CB_DisableUpdates, &QCheckBox::clicked, this, &CConnectionDesignerPage::slot_DisableUpdatesChanged);
    connect(m_pUi->CB_NonModalNetwDlg, &QCheckBox::clicked, this,
            &CConnectionDesignerPage::slot_NonModalNetwDlgChanged);
}

CConnectionDesignerPage::~CConnectionDesignerPage()
{
    // The form object holds only pointers. The widgets themselves are children of the page and are
    // deleted with it.
    delete m_pUi;
}

void CConnectionDesignerPage::ReadConnections()
{
    // Entries are appended to m_lstData, so a second call would double the presets. Without a list
    // the page still works, just with no preset buttons.
    const QString path = Pathes::ToCommonRes(ConnectionList, false);
    if (path.isEmpty())
        return;
    // The list is read like every other shipped XML file: a regular file,
    // within the size and nesting limits.
    QDomDocument doc;
    CThemeFileReader reader;
    if (!reader.ReadXml(path, doc, true)) {
        qCWarning(lcCore) << "no connection presets: cannot read" << path;
        return;
    }
    for (QDomElement entry = doc.documentElement().firstChildElement(); !entry.isNull();
         entry = entry.nextSiblingElement()) {
        // Elements with another tag are skipped and take up no index.
        if (entry.tagName() != QLatin1String("connection"))
            continue;
        SData data;
        data.iRow = NumberAttribute(entry, "row");
        data.iColumn = NumberAttribute(entry, "col");
        data.iDomainSet = NumberAttribute(entry, "domainset");
        data.iCasinoID = NumberAttribute(entry, "casinoid");
        data.iSubSkinID = NumberAttribute(entry, "subskinid");
        data.strRSyncConfig = entry.attribute(QStringLiteral("rsyncconfig"));
        data.strEncKeyAdd = entry.attribute(QStringLiteral("enckeyadd"));
        data.strEncKeyUpdate = entry.attribute(QStringLiteral("enckeyupdate"));
        data.strName = entry.attribute(QStringLiteral("name"));
        // Addresses keep their order in the file, which decides the field each one fills. An ip
        // element without a value adds an empty string and so still holds its place.
        for (QDomElement ip = entry.firstChildElement(); !ip.isNull(); ip = ip.nextSiblingElement()) {
            if (ip.tagName() == QLatin1String("ip"))
                data.lstAddresses << ip.attribute(QStringLiteral("value"));
        }
        m_lstData << data;
    }
}

void CConnectionDesignerPage::CreateButtons()
{
    auto* pMapper = new QSignalMapper(this);
    // The form must give this group box a grid layout, because the presets' rows and columns
    // address its cells.
    auto* pGrid = qobject_cast<QGridLayout*>(m_pUi->GB_PreSetButtons->layout());
    for (int i = 0; i < m_lstData.size(); ++i) {
        const SData& data = m_lstData.at(i);
        // Row and column are raised to 0 each by itself: row -1 with column 2 lands in row 0,
        // column 2. Presets that name the same cell share it.
        auto* pButton = new QPushButton(data.strName, m_pUi->GB_PreSetButtons);
        // A position the grid cannot hold goes to the first cell.
        pGrid->addWidget(pButton, qMax(0, data.iRow), qMax(0, data.iColumn));
        // clicked carries a bool, so the overload of map() without parameters is picked by hand;
        // it finds the button through its sender.
        connect(pButton, &QPushButton::clicked, pMapper, qOverload<>(&QSignalMapper::map));
        pMapper->setMapping(pButton, i);
    }
    connect(pMapper, &QSignalMapper::mappedInt, this, &CConnectionDesignerPage::slot_ConnectionClicked);
}

void CConnectionDesignerPage::slot_ConnectionClicked(int id)
{
    // The slot is public, so an id need not come from a button; one outside the list changes
    // nothing.
    if (id < 0 || id >= m_lstData.size())
        return;
    const SData& data = m_lstData.at(id);
    // Only the connection's own fields are filled. Lobby types, link options and the semaphore
    // port keep what they show, and Apply writes them along with the rest.
    m_pUi->SB_CasinoID->setValue(data.iCasinoID);
    m_pUi->SB_DomainSet->setValue(data.iDomainSet);
    m_pUi->SB_SubSkinID->setValue(data.iSubSkinID);
    m_pUi->LE_RSyncConfig->setText(data.strRSyncConfig);
    m_pUi->LE_EncKeyAdd->setText(data.strEncKeyAdd);
    m_pUi->LE_EncKeyUpdate->setText(data.strEncKeyUpdate);
    // value(i) gives an empty string past the end of the list. A preset with two addresses thus
    // clears the third and fourth field, and no address of an earlier preset stays behind.
    QLineEdit* const fields[AddressFields] = {m_pUi->LE_IP1, m_pUi->LE_IP2, m_pUi->LE_IP3, m_pUi->LE_IP4};
    for (int i = 0; i < AddressFields; ++i)
        fields[i]->setText(data.lstAddresses.value(i));
}

void CConnectionDesignerPage::slot_Reload()
{
    // Throws away whatever was typed or preset but not applied. A spin box clamps a number to its
    // range, and Apply later writes the number shown.
    const CConfig* pConfig = CConfig::GetInstance();
    m_pUi->SB_DomainSet->setValue(pConfig->GetDomainSet());
    m_pUi->SB_CasinoID->setValue(pConfig->GetCasinoID());
    m_pUi->SB_SubSkinID->setValue(pConfig->GetSubSkin());
    m_pUi->LE_RSyncConfig->setText(pConfig->GetRSyncConfig());
    m_pUi->LE_EncKeyAdd->setText(pConfig->GetLinkEncryptionKeyAdd());
    m_pUi->LE_EncKeyUpdate->setText(pConfig->GetLinkEncryptionKeyUpdate());
    m_pUi->LE_IP1->setText(pConfig->GetClientIP1());
    m_pUi->LE_IP2->setText(pConfig->GetClientIP2());
    m_pUi->LE_IP3->setText(pConfig->GetClientIP3());
    m_pUi->LE_IP4->setText(pConfig->GetClientIP4());
    m_pUi->LE_LobbyTypes->setText(pConfig->GetPokerLobbyType());
    m_pUi->LE_LinkOptions->setText(pConfig->GetLinkOptionDlg());
    m_pUi->SB_SemaphorePort->setValue(pConfig->GetSemaphorePort());
}

bool CConnectionDesignerPage::WriteConfiguration(QString* pError)
{
    // The keys are the names under which the store keeps the values, and they differ in places
    // from the preset list's attributes: subskin here, subskinid there. Numbers are stored as
    // text.
    const QList<QPair<const char*, QString>> values = {
        {"domainset", QString::number(m_pUi->SB_DomainSet->value())},
        {"casinoid", QString::number(m_pUi->SB_CasinoID->value())},
        {"subskin", QString::number(m_pUi->SB_SubSkinID->value())},
        {"rsyncconfig", m_pUi->LE_RSyncConfig->text()},
        {"link_encryptionkey_add", m_pUi->LE_EncKeyAdd->text()},
        {"link_encryptionkey_update", m_pUi->LE_EncKeyUpdate->text()},
        {"clientip_1", m_pUi->LE_IP1->text()},
        {"clientip_2", m_pUi->LE_IP2->text()},
        {"clientip_3", m_pUi->LE_IP3->text()},
        {"clientip_4", m_pUi->LE_IP4->text()},
        {"pokerlobbytype", m_pUi->LE_LobbyTypes->text()},
        {"link_optiondlg", m_pUi->LE_LinkOptions->text()},
        {"semaphoreport", QString::number(m_pUi->SB_SemaphorePort->value())},
    };
    // pError is set on each failing path and left alone on success.
    CConfigDB* pStore = CConfigDB::GetInstance();
    if (!pStore || !pStore->IsOpen()) {
        *pError = QStringLiteral("The configuration store is not open.");
        return false;
    }
    if (!pStore->StartTransaction()) {
        *pError = QStringLiteral("The configuration store cannot be written.");
        return false;
    }
    // Bound values: any text, apostrophes included, is stored as typed.
    const QString statement =
        QStringLiteral("INSERT OR REPLACE INTO '") + CConfigDB::strTableName + QStringLiteral("' VALUES(?, ?)");
    for (const auto& value : values) {
        // The first failure ends the transaction without a commit: if clientip_1, the seventh key,
        // fails, the six written before it are dropped too. The table's name is part of the
        // statement's text because SQL can bind values but not names.
        if (!pStore->Exec(statement, {QString::fromLatin1(value.first), value.second})) {
            pStore->EndTransaction(false);
            *pError = QStringLiteral("Writing \"%1\" failed; nothing was changed.").arg(QLatin1String(value.first));
            return false;
        }
    }
    // The commit itself can fail, so success is reported only after it.
    if (!pStore->EndTransaction(true)) {
        *pError = QStringLiteral("The configuration could not be saved; nothing was changed.");
        return false;
    }
    return true;
}

void CConnectionDesignerPage::slot_Apply()
{
    QString error;
    if (!WriteConfiguration(&error)) {
        // The old installation stays whole: no store goes, no restart.
        qCWarning(lcCore).noquote() << "connection not applied:" << error;
        CMessageBox::OK(this, QStringLiteral("Connection"), error, Qt::AlignHCenter | Qt::AlignVCenter, this,
                        Qt::NonModal);
        return;
    }
    // The stores are deleted only once the new values are committed. The other way round, a failed
    // write would leave the old installation without its data.
    DeleteStore(&CLobbyListDB::DestroyInstance, Pathes::LobbyListDB());
    DeleteStore(&CPlayerInfoDB::DestroyInstance, Pathes::PlayerInfoDB());
    DeleteStore(&CHandHistoryDB::DestroyInstance, Pathes::HandHistoryDB());

    CSettings* pSettings = CSettings::GetInstance();
    // These go to the settings and are not part of the configuration's transaction.
    pSettings->SetUpdatesEnabled(false, nullptr, true);
    pSettings->SetNonModalNetwDlg(true, nullptr, true);
    // The restart comes last, when stores and settings are done. If the object does not exist, the
    // values are saved but the program runs on.
    if (CManInTheMiddle::IsExisting())
        CManInTheMiddle::GetInstance()->RestartSoftware();
}

void CConnectionDesignerPage::slot_DisableConfigUpdatesClicked()
{
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetConfigUpdatesEnabled(!m_pUi->GB_DisableConfigUpdates->isChecked(), nullptr, true);
    // Both update switches empty the rsync key as well, whether the box was ticked or cleared.
    pSettings->SetRSyncKey(QByteArray(), nullptr, true);
}

void CConnectionDesignerPage::slot_DisableUpdatesChanged()
{
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetUpdatesEnabled(!m_pUi->CB_DisableUpdates->isChecked(), this, true);
    pSettings->SetRSyncKey(QByteArray(), nullptr, true);
}

void CConnectionDesignerPage::slot_NonModalNetwDlgChanged()
{
    CSettings::GetInstance()->SetNonModalNetwDlg(m_pUi->CB_NonModalNetwDlg->isChecked(), this, true);
}
