import QtQuick 2.5
import "qrc:/QML/res"

// The login form (or, where the room logs in on a web page, one button).
// Tab moves between the two fields; Enter in the name field goes on to an
// empty password field, otherwise it logs in.
FocusScope {
    id: login

    property QtObject style: null
    property string folder: ""
    property bool linksUnderlined: true
    readonly property bool formShown: !UserAreaModel.loginLink
    property bool completed: false

    function translate() {
        userLabel.text = TranslationModel.getTranslation("LOGIN_USERID", "LOGINDIALOG")
        passwordLabel.text = TranslationModel.getTranslation("LOGIN_PASSWORD", "LOGINDIALOG")
        loginButton.text = TranslationModel.getTranslation("LOGIN_LOGIN", "LOGINDIALOG")
        linkButton.text = loginButton.text
        rememberBox.text = TranslationModel.getTranslation("LOGIN_REMEMBER_PASSWORD", "LOGINDIALOG")
        autoLogOffBox.text = TranslationModel.getTranslation("OPTIONS_AUTOLOGOFF", "LOGINDIALOG")
        signUpLink.text = TranslationModel.getTranslation("LOGIN_SIGNUP_BUTTON", "LOGINDIALOG")
        forgotLink.text = TranslationModel.getTranslation("LOGIN_FORGOT_PASSWORD_BUTTON", "LOGINDIALOG")
    }

    function otherField() {
        if (passwordField.input.activeFocus)
            userField.input.forceActiveFocus()
        else
            passwordField.input.forceActiveFocus()
    }

    function enter(fromName) {
        if (fromName && passwordField.text === "")
            passwordField.input.forceActiveFocus()
        else
            UserAreaModel.loginButtonClicked()
    }

    Image {
        anchors.fill: parent
        source: login.folder + "login_bg.png"
    }

    Button {
        id: linkButton
        objectName: "loginLinkButton"
        width: 100
        height: 27
        anchors.centerIn: parent
        visible: !login.formShown
        bgImage: login.folder + "login_button_bg.png"
        bgImageHovered: login.folder + "login_button_bg_hover.png"
        textcolor: login.style ? login.style.login_button_textcolor : "white"
        textsize: login.style ? login.style.login_button_textheight : 12
        onButtonClicked: UserAreaModel.loginButtonClicked()
    }

    Item {
        id: form
        anchors.fill: parent
        visible: login.formShown

        Label {
            id: userLabel
            x: 10
            y: 10
            width: 80
            height: 25
            textcolor: login.style ? login.style.login_header_textcolor : "white"
            textsize: login.style ? login.style.login_header_textheight : 14
        }

        LineEdit {
            id: userField
            objectName: "userField"
            x: 95
            y: 9
            width: 170
            height: 27
            bgImage: login.folder + "lineedit_bg.png"
            textcolor: login.style ? login.style.login_edit_textcolor : "white"
            textsize: login.style ? login.style.login_edit_textheight : 14
            acceptTab: true
            text: Display.Settings.lastusername
            onTextInputChanged: if (login.completed && Display.Settings.lastusername !== text)
                                    Display.Settings.lastusername = text
            onTabPressed: login.otherField()
            onEnterPressed: login.enter(true)
            onReturnPressed: login.enter(true)
        }

        Label {
            id: passwordLabel
            x: 10
            y: 40
            width: 80
            height: 25
            textcolor: login.style ? login.style.login_header_textcolor : "white"
            textsize: login.style ? login.style.login_header_textheight : 14
        }

        LineEdit {
            id: passwordField
            objectName: "passwordField"
            x: 95
            y: 39
            width: 170
            height: 27
            bgImage: login.folder + "lineedit_bg.png"
            textcolor: login.style ? login.style.login_edit_textcolor : "white"
            textsize: login.style ? login.style.login_edit_textheight : 14
            echoMode: TextInput.Password
            acceptTab: true
            text: UserAreaModel.password
            // A remembered password empties the field while the player is
            // in it and shows its mask again when the player leaves.
            onFocusIn: UserAreaModel.passwordFocusIn()
            onFocusOut: UserAreaModel.passwordFocusOut()
            onKeyEvent: UserAreaModel.passwordKeyPressed(key, modifiers, text)
            onTextInputChanged: if (login.completed)
                                    UserAreaModel.password = text
            onTabPressed: login.otherField()
            onEnterPressed: login.enter(false)
            onReturnPressed: login.enter(false)
        }

        Button {
            id: loginButton
            objectName: "loginButton"
            x: 275
            y: 39
            width: 100
            height: 27
            bgImage: login.folder + "login_button_bg.png"
            bgImageHovered: login.folder + "login_button_bg_hover.png"
            textcolor: login.style ? login.style.login_button_textcolor : "white"
            textsize: login.style ? login.style.login_button_textheight : 12
            onButtonClicked: UserAreaModel.loginButtonClicked()
        }

        Checkbox {
            id: rememberBox
            objectName: "rememberBox"
            x: 10
            y: 75
            maxwidth: 190
            visible: UserAreaModel.savePasswordEnabled
            textcolor: login.style ? login.style.login_checkbox_textcolor : "white"
            fontsize: login.style ? login.style.login_checkbox_textheight : 11
            checked: Display.Settings.rememberpassword === true
            onCheckStateChanged: Display.Settings.rememberpassword = checked
        }

        Checkbox {
            id: autoLogOffBox
            objectName: "autoLogOffBox"
            x: 10
            y: 95
            maxwidth: 190
            textcolor: login.style ? login.style.login_checkbox_textcolor : "white"
            fontsize: login.style ? login.style.login_checkbox_textheight : 11
            checked: Display.Settings.autologoff === true
            onCheckStateChanged: Display.Settings.autologoff = checked
        }

        Label {
            id: signUpLink
            objectName: "signUpLink"
            x: 225
            y: 75
            width: 145
            height: 14
            visible: UserAreaModel.signupenabled
            textcolor: login.style ? login.style.login_link_textcolor : "white"
            textsize: login.style ? login.style.login_link_textheight : 11
            font.underline: login.linksUnderlined
            onTextClicked: UserAreaModel.signUpClicked()
        }

        Label {
            id: forgotLink
            objectName: "forgotLink"
            x: 225
            y: 95
            width: 145
            height: 14
            visible: UserAreaModel.forgotpwdenabled
            textcolor: login.style ? login.style.login_link_textcolor : "white"
            textsize: login.style ? login.style.login_link_textheight : 11
            font.underline: login.linksUnderlined
            onTextClicked: UserAreaModel.forgotPwdClicked()
        }
    }

    Connections {
        target: TranslationModel
        function onTranslationChanged() { login.translate() }
    }

    Component.onCompleted: {
        translate()
        completed = true
        if (formShown)
            userField.input.forceActiveFocus()
    }
}
