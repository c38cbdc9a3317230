#include "CChatModel.h"

#include "CConfig.h"
#include "CSettings.h"
#include "CWireReader.h"
#include "CWireWriter.h"

#include <QFile>
#include <QLoggingCategory>
#include <QXmlStreamReader>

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
    reader.Skip(3);
    const qint32 playerChatMode = reader.ReadI32();
    const qint32 dealerChatMode = reader.ReadI32();
    if (!reader.IsOk())
        return false;
    bCardSignsAsText = cardSignsAsText;
    iPlayerChatMode = playerChatMode;
    iDealerChatMode = dealerChatMode;
    return true;
}

bool CChatModel::SSettings::operator==(const SSettings& other) const
{
    return bCardSignsAsText == other.bCardSignsAsText && iPlayerChatMode == other.iPlayerChatMode &&
           iDealerChatMode == other.iDealerChatMode;
}

CChatModel::CChatModel() : QObject(nullptr)
{
    connect(CSettings::GetInstance(), SIGNAL(signal_ChatOptionsChanged()), this, SLOT(slot_ChatOptionsChanged()));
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
    m_Settings = settings;
    SaveSettings();
    emit signal_SettingsChanged();
}

void CChatModel::slot_ChatOptionsChanged()
{
    if (CSettings::GetInstance()->m_pSender == this)
        return;
    LoadSettings();
}

namespace {
bool IsTrueWord(const QString& value)
{
    const QString word = value.toLower();
    return word == QLatin1String("true") || word == QLatin1String("yes") || word == QLatin1String("ok") ||
           word == QLatin1String("1") || word == QLatin1String("on");
}
} // namespace

void CChatModel::LoadSmileyConfig(const QString& path)
{
    m_hashSmileys.clear();
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcChat) << "no smiley file at" << path;
        return;
    }

    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    QHash<QString, SSmiley> mapping;
    QXmlStreamReader xml(&file);
    int depth = 0;
    bool bRootChecked = false;
    bool bSmileyUsable = false; // the current "smiley" element has an existing image
    SSmiley smiley;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (depth == 1) {
            if (xml.qualifiedName() != QLatin1String("smileyconfig") ||
                !attributes.hasAttribute(QLatin1String("version")) ||
                attributes.value(QLatin1String("version")) != QLatin1String("1.0")) {
                qCWarning(lcChat) << "not a smiley file of version 1.0:" << path;
                return;
            }
            bRootChecked = true;
        } else if (depth == 2) {
            bSmileyUsable = false;
            if (xml.qualifiedName() != QLatin1String("smiley"))
                continue;
            QString image = attributes.value(QLatin1String("src")).toString();
            // Paths that name their start relative to the file follow it.
            if (image.startsWith(QLatin1String("./")) || image.startsWith(QLatin1String("../")))
                image.prepend(folder);
            smiley.strImagePath = image;
            smiley.bAnimated = IsTrueWord(attributes.value(QLatin1String("animate")).toString());
            bSmileyUsable = QFile::exists(image);
        } else if (depth == 3 && bSmileyUsable && xml.qualifiedName() == QLatin1String("placeholder")) {
            mapping.insert(attributes.value(QLatin1String("text")).toString(), smiley);
        }
    }
    if (xml.hasError() || !bRootChecked) {
        qCWarning(lcChat) << "smiley file does not parse:" << path << xml.errorString();
        return;
    }
    m_hashSmileys = mapping;
    emit signal_SmileysChanged();
}
