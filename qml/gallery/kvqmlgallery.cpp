// Shows the QML component gallery on the shipped General theme in a QML
// display, for the picture that scripts/screenshot-qml-gallery takes.

#include "CModelAbstractTable.h"
#include "CModelAbstractTableHeader.h"
#include "CModelModels.h"
#include "CQMLDisplay.h"
#include "CThemeContainer.h"
#include "CustomQml.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {
// The shipped General theme of the staging tree, whichever theme the
// settings name.
class CGalleryTheme : public CThemeContainer
{
public:
    explicit CGalleryTheme(const QString& root) : m_strRoot(root) {}
    const QString& GetThemeName() const override { return m_strName; }
    // Matches the single entry of GetAllowedIDs; SetThemeID ignores its argument, so the theme
    // cannot be switched.
    int GetThemeID() const override { return 1; }
    void SetThemeID(int) const override {}
    QStringList GetAllowedIDs() const override { return {QStringLiteral("1")}; }
    // The folder given as the first program argument, passed on as it is.
    QString GetThemeBaseDir() const override { return m_strRoot; }

private:
    QString m_strName = QStringLiteral("general");
    QString m_strRoot;
};

// One line of the sample table. The values live in the roles of the base class and not in members,
// so id() and the sort function read them back from there.
class CGameRow : public CModelAbstractTableRow
{
public:
    CGameRow(int id, const QString& name, const QString& stakes, int players)
    {
        SetRoleValue(257, id);
        SetRoleValue(258, name);
        SetRoleValue(259, stakes);
        // Role 260 holds the text, such as "5/9", while role 261 keeps the bare number. Both come
        // from the same argument and must stay in step.
        SetRoleValue(260, QStringLiteral("%1/9").arg(players));
        SetRoleValue(261, players);
    }
    quint32 id() const override { return GetRoleValue(257).toUInt(); }
    QHash<int, QByteArray> GetRoleNames() const override
    {
        return {{257, "id"}, {258, "Table"}, {259, "Stakes"}, {260, "Players"}, {261, "count"}};
    }
    QHash<int, TableModel::SortFunction> sortFunctions() const override
    {
        // Compares the numbers in role 261, not the text in role 260. The comparison is strict, so
        // of two rows with equal counts neither is less than the other.
        return {{3, [](CModelAbstractTableRow* l, CModelAbstractTableRow* r) {
                     return l->GetRoleValue(261).toInt() < r->GetRoleValue(261).toInt();
                 }}};
    }
};

// Holds the models that the page shows and publishes them as properties. They are members handed
// out by address, so the gallery must outlive the page that uses them. CONSTANT fits because the
// pointers stay the same while the state behind them may change.
class CGallery : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* button READ Button CONSTANT)
    Q_PROPERTY(QObject* toggle READ Toggle CONSTANT)
    Q_PROPERTY(QObject* disabledButton READ DisabledButton CONSTANT)
    Q_PROPERTY(QObject* checkOn READ CheckOn CONSTANT)
    Q_PROPERTY(QObject* checkOff READ CheckOff CONSTANT)
    Q_PROPERTY(QObject* switcher READ Switcher CONSTANT)
    Q_PROPERTY(QObject* progress READ Progress CONSTANT)
    Q_PROPERTY(QObject* range READ Range CONSTANT)
    Q_PROPERTY(QObject* table READ Table CONSTANT)

public:
    // The table starts from an empty row with id 0; the sample rows added below are numbered from
    // 1.
    CGallery() : m_Table(new CGameRow(0, {}, {}, 0), QStringLiteral("qmlgallery"), true, true, false)
    {
        m_Button.SetText(QStringLiteral("Join table"));
        m_Toggle.SetText(QStringLiteral("Favourite"));
        m_Toggle.SetCheckable(true);
        m_Toggle.SetChecked(true);
        m_Disabled.SetText(QStringLiteral("Disabled"));
        m_Disabled.SetEnabled(false);
        m_CheckOn.SetText(QStringLiteral("Show full tables"));
        m_CheckOn.SetChecked(true);
        m_CheckOff.SetText(QStringLiteral("Hide play money"));
        m_Switch.GetLabelLeft()->SetText(QStringLiteral("Cash games"));
        m_Switch.GetLabelRight()->SetText(QStringLiteral("Tournaments"));
        m_Progress.SetMaxValue(100);
        // 65 of 100 is the share that the label names in its text, so the three values belong
        // together.
        m_Progress.SetValue(65);
        m_Progress.GetProgress()->SetText(QStringLiteral("65%"));
        m_Range.GetList()->SetModel(QStringList{QStringLiteral("$1"), QStringLiteral("$5"), QStringLiteral("$20"),
                                                QStringLiteral("$100"), QStringLiteral("$500")});
        m_Range.GetMin()->SetValue(1);
        m_Range.GetMax()->SetValue(3);
        // Five widths for the five roles of CGameRow, with 0 at the places of id and count. The
        // loop calls at(i) for each entry, so the list must not be longer than the table's
        // headers.
        const QList<int> widths = {0, 160, 110, 90, 0};
        for (int i = 0; i < widths.size(); ++i)
            m_Table.GetHeaders().at(i)->SetDefaultWidth(widths.at(i));
        const QStringList names = {QStringLiteral("Aldebaran"), QStringLiteral("Bellatrix"), QStringLiteral("Capella"),
                                   QStringLiteral("Deneb"), QStringLiteral("Elnath"), QStringLiteral("Fomalhaut"),
                                   QStringLiteral("Gienah"), QStringLiteral("Hadar")};
        // The index gives all sample values. For i = 0 the row has id 1, stakes "$1/$2" and 0
        // players; for i = 7 it has id 8, "$8/$16" and 35 % 10 = 5 players. The player counts thus
        // alternate between 0 and 5.
        for (int i = 0; i < names.size(); ++i)
            m_Table.AppendRow(new CGameRow(i + 1, names.at(i), QStringLiteral("$%1/$%2").arg(i + 1).arg(2 * (i + 1)),
                                           (i * 5) % 10));
    }

    QObject* Button() { return &m_Button; }
    QObject* Toggle() { return &m_Toggle; }
    QObject* DisabledButton() { return &m_Disabled; }
    QObject* CheckOn() { return &m_CheckOn; }
    QObject* CheckOff() { return &m_CheckOff; }
    QObject* Switcher() { return &m_Switch; }
    QObject* Progress() { return &m_Progress; }
    QObject* Range() { return &m_Range; }
    QObject* Table() { return &m_Table; }

private:
    CModelPushButton m_Button, m_Toggle, m_Disabled;
    CModelCheckBox m_CheckOn, m_CheckOff;
    CModelSwitch m_Switch;
    CModelProgressBar m_Progress;
    CModelRangeSlider m_Range;
    CModelAbstractTable m_Table;
};
} // namespace

int main(int argc, char* argv[])
{
    // Qt reads this attribute while the application object is built, so it has to be set before
    // that.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc < 3) {
        qWarning("usage: kvqmlgallery <General theme folder> <gallery.qml> [seconds]");
        return 2;
    }
    // The QML types must be known before the page loads, which happens once the event loop runs.
    CustomQml::RegisterTypes();
    CGalleryTheme theme(QString::fromLocal8Bit(argv[1]));
    CGallery gallery;
    // Created on the heap because its constructor wraps it in a window container, which takes
    // ownership of the view.
    auto* display = new CQMLDisplay(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[2])).toString(), &theme,
                                    CustomQml::eQml2);
    // Still in time for the first load: the constructor only queued it, and app.exec() has not
    // started yet.
    display->RegisterContextProperty(QStringLiteral("Gallery"), &gallery);
    QWidget* host = display->GetWidget();
    host->move(0, 0);
    host->resize(900, 620);
    host->show();
    // A missing or unreadable number gives 0, and then no timer ends the program. An argument of
    // "5" quits after 5000 ms.
    const int seconds = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 0;
    if (seconds > 0)
        QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);

    const int code = app.exec();
    delete host;
    return code;
}

#include "kvqmlgallery.moc"
