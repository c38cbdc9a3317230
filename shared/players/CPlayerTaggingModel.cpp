/*
 * Keeps the tags in a fixed array indexed by tag number and fills it in layers: built-in colours
 * first, then the JSON of the setting or the preset. Loading goes through SetColor and SetText,
 * which ignore tag 0, numbers above MaxTag and calls without a login, so no stored text can write
 * outside the array. Edits stay in memory until Save writes ToJson to the setting. A change of the
 * setting made elsewhere is loaded again, while the object's own is skipped.
 */
#include "CPlayerTaggingModel.h"

#include "CConfig.h"
#include "CSettings.h"
#include "CTranslation.h"
#include "CUserInfo.h"
#include "GlobalsHelpers.h"
#include "JsonNames.h"
#include "Singleton.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPixmap>

KV_DEFINE_SINGLETON(CPlayerTaggingModel)

namespace {
const QString strArea = QStringLiteral("PLAYERTAGGING");
const QString strColor = QStringLiteral("c");
const QString strName = QStringLiteral("n");
} // namespace

CPlayerTaggingModel::CPlayerTaggingModel() : QObject(nullptr)
{
    SetDefaultColors();
    m_Tags[0].DefaultName.SetTranslationKey(QStringLiteral("PLAYERTAGGING_NOTAG"), strArea);
    for (unsigned int i = 1; i <= MaxTag; ++i)
        m_Tags[i].DefaultName.SetTranslationKey(QStringLiteral("PLAYERTAGGING_TAG") + QString::number(i), strArea);

    connect(CSettings::GetInstance(), &CSettingsBase::signal_PlayerTagsChanged, this,
            &CPlayerTaggingModel::slot_PlayerTagsChanged);
    connect(CTranslation::GetInstance(), &CTranslation::signal_TranslationChanged, this,
            &CPlayerTaggingModel::slot_TranslationChanged);
    // Runs last, since its values overlay the defaults: a tag the JSON does not mention keeps its
    // default colour.
    Load(true);
}

CPlayerTaggingModel::~CPlayerTaggingModel() = default;

QColor CPlayerTaggingModel::DefaultColor(unsigned int index)
{
    // Entry 0 only fills the place of tag 0, so that the index equals the tag number:
    // DefaultColor(2) is #FF007F.
    static const char* const colors[MaxTag + 1] = {nullptr,   "#FFFFFF", "#FF007F", "#007FFF", "#7FFF00", "#FF0000",
                                                   "#00FF00", "#0000FF", "#FFFF00", "#FF00FF", "#00FFFF"};
    if (index == 0 || index > MaxTag)
        return QColor();
    return QColor(QLatin1String(colors[index]));
}

void CPlayerTaggingModel::SetDefaultColors()
{
    for (unsigned int i = 1; i <= MaxTag; ++i)
        SetColor(i, DefaultColor(i));
}

bool CPlayerTaggingModel::IsLoggedIn() const
{
    return CUserInfo::GetInstance()->IsLoggedIn();
}

bool CPlayerTaggingModel::IsAvailable(unsigned int index) const
{
    return IsLoggedIn() && index <= MaxTag;
}

QString CPlayerTaggingModel::GetText(unsigned int index)
{
    if (!IsAvailable(index))
        return QString();
    STag& tag = m_Tags[index];
    if (!tag.strName.isEmpty())
        return tag.strName;
    tag.DefaultName.ReTranslate();
    return tag.DefaultName.GetTranslatedText();
}

QColor CPlayerTaggingModel::GetBackgroundColor(unsigned int index) const
{
    return IsAvailable(index) ? m_Tags[index].Color : QColor();
}

QColor CPlayerTaggingModel::GetTextColor(unsigned int index) const
{
    return IsAvailable(index) ? m_Tags[index].TextColor : QColor();
}

QIcon CPlayerTaggingModel::GetIcon(unsigned int index) const
{
    return IsAvailable(index) ? m_Tags[index].Icon : QIcon();
}

QColor CPlayerTaggingModel::GetColor(unsigned int index) const
{
    // Callers pass 0 to 10; anything else must not read past the records.
    return index <= MaxTag ? m_Tags[index].Color : QColor();
}

QIcon CPlayerTaggingModel::GetIcon(const QColor& color)
{
    QPixmap pixmap(IconSize, IconSize);
    // A new pixmap has undefined contents, so it is made transparent before drawing.
    pixmap.fill(QColor(0, 0, 0, 0));
    {
        // The inner block ends the painter before the pixmap is handed to the icon.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QColor(Qt::gray), 1, Qt::SolidLine));
        const QBrush brush(color, Qt::SolidPattern);
        painter.setBrush(brush);
        // QRect counts both corners, so the filled square is 24 by 24 pixels, with 8 columns free
        // on the left and 4 rows free above and below.
        const QRect square(QPoint(8, 4), QPoint(31, 27));
        painter.fillRect(square, brush);
        painter.drawRect(square);
    }
    return QIcon(pixmap);
}

void CPlayerTaggingModel::SetColor(unsigned int index, const QColor& color)
{
    if (index == 0 || index > MaxTag || !IsLoggedIn())
        return;
    STag& tag = m_Tags[index];
    tag.Color = color;
    // Derived from the colour, as is the icon; all three must change together.
    tag.TextColor = Globals::GetIdealTextColor(color);
    tag.Icon = GetIcon(color);
}

void CPlayerTaggingModel::SetText(unsigned int index, const QString& text)
{
    if (index == 0 || index > MaxTag || !IsLoggedIn())
        return;
    m_Tags[index].strName = text;
}

void CPlayerTaggingModel::Load(bool fromSettings)
{
    QString text = fromSettings ? CSettings::GetInstance()->GetPlayerTags() : QString();
    if (text.isEmpty())
        text = CConfig::GetInstance()->GetPlayerTags();
    if (text.isEmpty())
        return;
    const QJsonDocument document = JsonNames::Parse(text.toUtf8());
    if (document.isNull())
        return;

    const QJsonObject root = document.object();
    // Each field is applied only if present, so an entry 3 holding just a colour leaves the name
    // of tag 3 alone. A key such as 12 is refused by the setters.
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        // A name that is no number reads as tag 0, which nothing changes.
        const unsigned int index = it.key().toUInt();
        const QJsonObject entry = it.value().toObject();
        if (entry.contains(strColor))
            SetColor(index, QColor(entry.value(strColor).toString()));
        if (entry.contains(strName))
            SetText(index, entry.value(strName).toString());
    }
    emit signal_PlayerTagsChanged();
}

QByteArray CPlayerTaggingModel::ToJson() const
{
    QJsonObject root;
    for (unsigned int i = 1; i <= MaxTag; ++i) {
        QJsonObject entry;
        entry.insert(strColor, m_Tags[i].Color.name());
        // Only the player's own names are written, so a default name keeps following the language
        // after loading.
        if (!m_Tags[i].strName.isEmpty())
            entry.insert(strName, m_Tags[i].strName);
        root.insert(QString::number(i), entry);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

void CPlayerTaggingModel::Save()
{
    if (!IsLoggedIn())
        return;
    // Passing itself as the sender lets slot_PlayerTagsChanged skip this change, so the object
    // must announce it itself.
    CSettings::GetInstance()->SetPlayerTags(QString::fromUtf8(ToJson()), this, true);
    emit signal_PlayerTagsChanged();
}

void CPlayerTaggingModel::RestoreDefault()
{
    // The order matters: the preset overlays the cleared state, and Save then stores the result.
    // The last signal reaches listeners even when Load and Save return early.
    SetDefaultColors();
    for (unsigned int i = 1; i <= MaxTag; ++i)
        SetText(i, QString());
    Load(false);
    Save();
    emit signal_PlayerTagsChanged();
}

void CPlayerTaggingModel::slot_PlayerTagsChanged()
{
    if (CSettings::GetInstance()->m_pSender == this)
        return;
    Load(true);
}

void CPlayerTaggingModel::slot_TranslationChanged()
{
    for (STag& tag : m_Tags)
        tag.DefaultName.ReTranslate();
}
