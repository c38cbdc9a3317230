/*
 * Keeps the chat options in step with the settings store and builds the shortcut-to-image map for
 * smileys. Options from the store and options from a caller both pass ApplyObserverRule() before
 * they are compared with m_Settings, and only a difference is adopted and signalled. SetSettings()
 * also writes the store, while a change made there by someone else comes back in through
 * slot_ChatOptionsChanged(). The smiley map is independent of the options and is filled by
 * LoadSmileyConfig().
 */
#include "CChatModel.h"

#include "CConfig.h"
#include "CSettings.h"
#include "CThemeFileReader.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "Singleton.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcChat, "kestrova.chat")
} // namespace

KV_DEFINE_SINGLETON(CChatModel)

QByteArray CChatModel::SSettings::ToBytes() const
{
    // A one-byte flag is followed by three reserved bytes.
    return CWireWriter()
        .WriteU8(bCardSignsAsText ? 1 : 0)
        .WriteZeros(3)
        .WriteI32(iPlayerChatMode)
        .WriteI32(iDealerChatMode)
        .Data();
}

bool CChatModel::SSettings::FromBytes(const QByteArray& bytes)
{
    CWireReader reader(bytes);
    const bool cardSignsAsText = reader.ReadU8() != 0;
    // The reads must mirror ToBytes() field by field: 1 flag byte, 3 reserved, then 4 and 4, 12 in
    // all.
    reader.Skip(3);
    const qint32 playerChatMode = reader.ReadI32();
    const qint32 dealerChatMode = reader.ReadI32();
    // Nothing has been assigned up to here, which is what leaves the record untouched when the
    // input is short.
    if (!reader.IsOk())
        return false;
    // A stored level the chat does not know reads as the default level: the
    // chat and the options page work only with the known ones.
    const SSettings defaults;
    bCardSignsAsText = cardSignsAsText;
    iPlayerChatMode = playerChatMode;
    iDealerChatMode = dealerChatMode;
    // A stored 0 or 7, for example, is logged and becomes PCM_All, while the other fields keep
    // their stored values.
    if (playerChatMode < PCM_AllHidden || playerChatMode > PCM_All) {
        qCWarning(lcChat) << "stored player chat level" << playerChatMode << "read as the default";
        iPlayerChatMode = defaults.iPlayerChatMode;
    }
    if (dealerChatMode < DCM_Off || dealerChatMode > DCM_All) {
        qCWarning(lcChat) << "stored dealer chat level" << dealerChatMode << "read as the default";
        iDealerChatMode = defaults.iDealerChatMode;
    }
    return true;
}

// LoadSettings() and SetSettings() drop a record that compares equal, so a new field has to be
// added here too, or a change to it alone would be lost.
bool CChatModel::SSettings::operator==(const SSettings& other) const
{
    return bCardSignsAsText == other.bCardSignsAsText && iPlayerChatMode == other.iPlayerChatMode &&
           iDealerChatMode == other.iDealerChatMode;
}

CChatModel::CChatModel() : QObject(nullptr)
{
    connect(CSettings::GetInstance(), SIGNAL(signal_ChatOptionsChanged()), this, SLOT(slot_ChatOptionsChanged()));
    // A signal sent from here reaches no listener, since nobody can connect before the constructor
    // ends. Users read GetSettings() once and follow the signal afterwards.
    LoadSettings();
}

CChatModel::~CChatModel() = default;

// Where the room does not let the player choose, observer chat follows the
// configuration.
void CChatModel::ApplyObserverRule(SSettings& settings)
{
    const CConfig* pConfig = CConfig::GetInstance();
    if (pConfig->GetOptionObserverChatSelectable())
        return;
    // With observer chat on, every mode becomes PCM_All, even PCM_AllHidden. With it off, PCM_All
    // drops to PCM_ObserversHidden and PCM_AllHidden stays.
    if (pConfig->GetOptionObserverChat())
        settings.iPlayerChatMode = PCM_All;
    else if (settings.iPlayerChatMode != PCM_AllHidden)
        settings.iPlayerChatMode = PCM_ObserversHidden;
}

void CChatModel::LoadSettings()
{
    SSettings candidate;
    const QByteArray stored = CSettings::GetInstance()->GetChatOptions();
    if (!stored.isEmpty() && !candidate.FromBytes(QByteArray::fromBase64(stored))) {
        qCWarning(lcChat) << "stored chat options are too short; using the defaults";
        candidate = SSettings();
    }
    // The adjusted mode is not written back, so the store keeps the player's own choice until the
    // next save.
    ApplyObserverRule(candidate);
    if (candidate == m_Settings)
        return;
    m_Settings = candidate;
    emit signal_SettingsChanged();
}

void CChatModel::SaveSettings()
{
    CSettings::GetInstance()->SetChatOptions(m_Settings.ToBytes().toBase64(), this, true);
}

void CChatModel::SetSettings(CChatModel::SSettings settings)
{
    ApplyObserverRule(settings);
    if (settings == m_Settings)
        return;
    // Assigned before saving, because SaveSettings() serialises m_Settings; listeners are told
    // last.
    m_Settings = settings;
    SaveSettings();
    emit signal_SettingsChanged();
}

void CChatModel::slot_ChatOptionsChanged()
{
    // The model's own write needs no reload: m_Settings already holds what was saved.
    if (CSettings::GetInstance()->m_pSender == this)
        return;
    LoadSettings();
}

namespace {
// Case does not matter; any other word, or a missing attribute, counts as false.
bool IsTrueWord(const QString& value)
{
    const QString word = value.toLower();
    return word == QLatin1String("true") || word == QLatin1String("yes") || word == QLatin1String("ok") ||
           word == QLatin1String("1") || word == QLatin1String("on");
}
} // namespace

void CChatModel::LoadSmileyConfig(const QString& path)
{
    // Cleared first, so that each early return below leaves an empty map.
    m_hashSmileys.clear();
    // Under the limits of every theme file: regular files only, capped in
    // size and nesting.
    QDomDocument doc;
    CThemeFileReader reader;
    if (!reader.ReadXml(path, doc, true)) {
        qCWarning(lcChat) << "no readable smiley file at" << path;
        return;
    }
    const QDomElement root = doc.documentElement();
    if (root.tagName() != QLatin1String("smileyconfig") || !root.hasAttribute(QStringLiteral("version")) ||
        root.attribute(QStringLiteral("version")) != QLatin1String("1.0")) {
        qCWarning(lcChat) << "not a smiley file of version 1.0:" << path;
        return;
    }

    // Keeps the closing slash: "/themes/a/smiley.xml" gives "/themes/a/", and "./x.png" then
    // becomes "/themes/a/./x.png". A path without a slash gives an empty folder.
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    QHash<QString, SSmiley> mapping;
    for (QDomElement element = root.firstChildElement(QStringLiteral("smiley")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("smiley"))) {
        SSmiley smiley;
        QString image = element.attribute(QStringLiteral("src"));
        // Paths that name their start relative to the file follow it.
        if (image.startsWith(QLatin1String("./")) || image.startsWith(QLatin1String("../")))
            image.prepend(folder);
        // A regular file only: a pipe or device named here would block or
        // flood whoever opens it.
        if (!QFileInfo(image).isFile())
            continue;
        smiley.strImagePath = image;
        smiley.bAnimated = IsTrueWord(element.attribute(QStringLiteral("animate")));
        // Every placeholder of a smiley becomes a key to the same image; a text used again later
        // in the file replaces the earlier entry.
        for (QDomElement placeholder = element.firstChildElement(QStringLiteral("placeholder")); !placeholder.isNull();
             placeholder = placeholder.nextSiblingElement(QStringLiteral("placeholder")))
            mapping.insert(placeholder.attribute(QStringLiteral("text")), smiley);
    }
    m_hashSmileys = mapping;
    emit signal_SmileysChanged();
}
