#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class CThemeContainer;
class QComboBox;
class QPushButton;
class QSignalMapper;
class Ui_W_ThemesDesignerPage;

// The developer page "Themes": the current theme of each of the eight theme
// kinds, chosen from the loaded themes or stepped with "<" and ">", applied
// at once or with "Apply"; the preview window of a kind; the two start-up
// options that decide which themes load and how their names read; the live
// reload of theme files; and any QML file shown in a display on the general
// theme. It changes themes only through their settings.
class CThemesDesignerPage : public QWidget
{
    Q_OBJECT

public:
    struct STheme
    {
        int iID = -1;
        QString strName;
    };

    explicit CThemesDesignerPage(QWidget* parent = nullptr);
    ~CThemesDesignerPage() override;

    void InitTheme(CThemeContainer* container, QList<STheme>& themes, QSignalMapper* mapper, QComboBox* combo,
                   QPushButton* prev, QPushButton* next, const QString& kind);
    void UpdateTranslation(CThemeContainer* container, QComboBox* combo, QList<STheme>& themes);
    static bool SortThemes(const STheme& a, const STheme& b);
    int GetID(QList<STheme>& themes, int index);
    void SetID(int id, QComboBox* combo, QList<STheme>& themes);
    void ChangeTheme(QComboBox* combo, bool next);

public slots:
    void slot_Apply();
    void slot_TranslationChanged();
    void slot_ThemeChangedGeneral();
    void slot_ThemeChangedPokerTable();
    void slot_ThemeChangedCardFaces();
    void slot_ThemeChangedCardBack();
    void slot_ThemeChangedDealer();
    void slot_ThemeChangedEmoticons();
    void slot_ThemeChangedChips();
    void slot_ThemeChangedCartoonAvatars();
    void slot_EnableAllThemesChanged();
    void slot_AddThemeIDToNameChanged();
    void slot_ApplyInstantChanged();
    void slot_MapThemeChange(const QString& text);
    void slot_ApplyInstant();
    void slot_AutoReloadChanged();
    void slot_AutoReloadTimeChanged();
    void slot_QMLFileClicked();
    void slot_QMLFileOpenClicked();

private:
    // The eight kinds, in the order of the kind table.
    enum EKind { General, PokerTable, CardFaces, CardBack, Dealer, Emoticons, Chips, CartoonAvatars, KindCount };
    struct SKindParts
    {
        QString strName;
        CThemeContainer* pContainer = nullptr;
        QComboBox* pCombo = nullptr;
        QPushButton* pPrev = nullptr;
        QPushButton* pNext = nullptr;
        QPushButton* pPreview = nullptr;
    };
    void ThemeChanged(EKind kind);
    static int CurrentSetting(EKind kind);
    void WriteSetting(EKind kind, int id);

    Ui_W_ThemesDesignerPage* m_pUi = nullptr;
    SKindParts m_Parts[KindCount];
    QList<STheme> m_lstThemes[KindCount];
};
