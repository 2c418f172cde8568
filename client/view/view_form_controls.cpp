/*
 * Builds the main view's whole control tree with wx sizers and keeps two-way exchange between
 * those controls and the view's MainViewForm values. Build must run first: it creates every
 * control, stores some in the view's named members and the rest here, and registers each drop-down
 * through Choice, so m_combos ties it to a ComboState member of the form. BindValueReads then
 * hooks text, choice, date and two checkbox events so that user edits reach the form at once.
 * Exchange(true) reads every control into the form, and Exchange(false) writes the form back,
 * refilling a list only when its items changed.
 */
#include "client/view/view_form_controls.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dateevt.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>

#include "client/recipients/recipient_grid.h"
#include "client/view/main_view_ids.h"
#include "client/view/pellora2_view.h"
#include "client/view/phone_screen.h"
#include "client/view/reserve_date_picker.h"
#include "client/view/word_picture.h"
#include "platform/wx/wx_cp949.h"

namespace pellora {
namespace {

// Control texts are UTF-8 literals, and FromUTF8 decodes them as UTF-8 so the Korean captions come
// out intact.
wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

// Base spacing in pixels between controls; wider gaps use multiples of it, such as kGap * 2 or
// kGap * 3.
constexpr int kGap = 4;
constexpr int kButtonTextMargin = 8;
// Blue is for the balance figure; a purple shade is for the price and count labels.
const wxColour kBalanceColour(0, 0, 255);
const wxColour kPriceColour(106, 87, 162);
const auto kCentre = wxALIGN_CENTER_VERTICAL;

// wxBU_EXACTFIT sizes the button to its text instead of to the platform's default button width.
wxButton* Button(wxWindow* parent, int id, const char* text) {
    return new wxButton(parent, id, Utf8(text), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
}
wxStaticText* Label(wxWindow* parent, const char* text) {
    return new wxStaticText(parent, wxID_ANY, Utf8(text));
}
// Single-line unless a style is given; the width is fixed, and the -1 height follows the font.
wxTextCtrl* Edit(wxWindow* parent, int id, int width, long style = 0) {
    return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1), style);
}
// A button whose text would otherwise touch its edges gets a margin on each side.
wxButton* Padded(wxButton* b) {
    // Example: a best size 90 wide gains 2 × 8 and becomes a minimum width of 106, and the height
    // stays as it was.
    b->SetMinSize(b->GetBestSize() + wxSize(2 * kButtonTextMargin, 0));
    return b;
}

}  // namespace

// Besides creating the list, this records which form member the list shows. Lists made any other
// way are never filled by WriteControls or read by ReadControls. The cache of shown items starts
// empty, so the first write fills the control unless the form's list is empty too.
wxChoice* ViewFormControls::Choice(wxWindow* parent, int id, ComboState MainViewForm::*state,
                                   int width) {
    auto* control = new wxChoice(parent, id, wxDefaultPosition, wxSize(width, -1));
    m_combos.push_back(ComboLink{state, control, {}});
    return control;
}

// ---------------------------------------------------------------------------------------------
// The form

void ViewFormControls::Build() {
    auto* root = new wxBoxSizer(wxVERTICAL);
    // Only the grid added below has proportion 1 in the vertical sizer. The top strip and the
    // middle row keep their minimum heights, and the grid takes every extra pixel.
    root->Add(BuildTopStrip(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGap);

    // Middle: the options, the message and the action buttons.
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(BuildOptions(), 0, wxEXPAND);
    middle->Add(BuildMessage(), 1, wxEXPAND | wxLEFT, kGap * 2);
    middle->Add(BuildActions(), 0, wxEXPAND | wxLEFT, kGap * 2);
    root->Add(middle, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGap);

    // The grid takes the rest.
    m_view.m_grid = new RecipientGrid(&m_view, view_id::kGrid);
    root->Add(m_view.m_grid, 1, wxEXPAND | wxALL, kGap);
    m_view.SetSizer(root);
    // Fonts and colours are applied last because they go to the named controls created above.
    SetFontsAndColours();
}

wxSizer* ViewFormControls::BuildTopStrip() {
    // Top strip: the imports and the balance.
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // The file box keeps its natural width, and the balance box takes the rest of the row.
    top->Add(BuildFileBox(), 0, wxEXPAND);
    top->Add(BuildBalanceBox(), 1, wxEXPAND | wxLEFT, kGap);
    return top;
}

wxSizer* ViewFormControls::BuildFileBox() {
    // Controls inside a static box sizer are parented to the box itself, as wx expects for
    // wxStaticBoxSizer contents.
    auto* fileBox = new wxStaticBoxSizer(wxVERTICAL, &m_view, Utf8("파일열기"));
    wxWindow* fb = fileBox->GetStaticBox();
    auto* fileRow1 = new wxBoxSizer(wxHORIZONTAL);
    fileRow1->Add(Button(fb, view_id::kExcelFile, "엑셀화일"), 0, kCentre);
    // The sheet list is linked to m_comboSheet; its items and selection come from the form on the
    // next write.
    fileRow1->Add(Choice(fb, view_id::kSheetCombo, &MainViewForm::m_comboSheet, 150), 0,
                  kCentre | wxLEFT, kGap);
    m_editSheetName = Edit(fb, view_id::kSheetName, 120);
    fileRow1->Add(m_editSheetName, 1, kCentre | wxLEFT, kGap);
    fileRow1->Add(Button(fb, view_id::kDirectInput, "직접입력"), 0, kCentre | wxLEFT, kGap);
    auto* fileRow2 = new wxBoxSizer(wxHORIZONTAL);
    fileRow2->Add(Button(fb, view_id::kTextFile, "텍스트화일"), 0, kCentre);
    fileRow2->Add(Choice(fb, view_id::kDelimiterCombo, &MainViewForm::m_comboDelimiter, 120), 0,
                  kCentre | wxLEFT, kGap);
    m_editDelimiter = Edit(fb, view_id::kDelimiter, 60);
    fileRow2->Add(m_editDelimiter, 0, kCentre | wxLEFT, kGap);
    // The range of 100 only holds until an import runs; the import code resets it to kReadSteps or
    // to the range the import asks for.
    m_view.m_progressImport =
        new wxGauge(fb, view_id::kImportProgress, 100, wxDefaultPosition, wxSize(-1, 12));
    fileRow2->Add(m_view.m_progressImport, 1, kCentre | wxLEFT, kGap * 2);
    fileBox->Add(fileRow1, 0, wxEXPAND | wxALL, kGap);
    fileBox->Add(fileRow2, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    return fileBox;
}

wxSizer* ViewFormControls::BuildBalanceBox() {
    auto* balanceBox = new wxStaticBoxSizer(wxVERTICAL, &m_view, Utf8("현재잔액"));
    wxWindow* bb = balanceBox->GetStaticBox();
    // Three rows of label and value; column 1 grows so that the value cells fill the box width.
    auto* balanceGrid = new wxFlexGridSizer(3, 2, 2, kGap);
    balanceGrid->AddGrowableCol(1);
    // The value labels keep a fixed width and cut long server text with an ellipsis instead of
    // widening the layout.
    const long valueStyle = wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END;
    m_view.m_staticBalance = new wxStaticText(bb, view_id::kBalance, wxEmptyString,
                                              wxDefaultPosition, wxSize(120, -1), valueStyle);
    m_view.m_staticPrice = new wxStaticText(bb, view_id::kPrice, wxEmptyString, wxDefaultPosition,
                                            wxSize(260, -1), valueStyle);
    m_view.m_staticCount = new wxStaticText(bb, view_id::kCount, wxEmptyString, wxDefaultPosition,
                                            wxSize(260, -1), valueStyle);
    auto* balanceRow = new wxBoxSizer(wxHORIZONTAL);
    balanceRow->Add(m_view.m_staticBalance, 1, kCentre);
    balanceRow->Add(Padded(Button(bb, view_id::kRefreshBalance, "잔액새로고침")), 0,
                    kCentre | wxLEFT, kGap);
    balanceGrid->Add(Label(bb, "잔액 : "), 0, kCentre);
    balanceGrid->Add(balanceRow, 1, wxEXPAND);
    balanceGrid->Add(Label(bb, "단가 :"), 0, kCentre);
    balanceGrid->Add(m_view.m_staticPrice, 1, wxEXPAND | kCentre);
    balanceGrid->Add(Label(bb, "건수 :"), 0, kCentre);
    balanceGrid->Add(m_view.m_staticCount, 1, wxEXPAND | kCentre);
    balanceBox->Add(balanceGrid, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    return balanceBox;
}

wxSizer* ViewFormControls::BuildOptions() {
    wxWindow* view = &m_view;
    auto* options = new wxBoxSizer(wxVERTICAL);

    auto* rowNumbers = new wxBoxSizer(wxHORIZONTAL);
    rowNumbers->Add(new WordPicture(view, "수신번호"), 0, kCentre);
    rowNumbers->Add(Choice(view, view_id::kReceiverCol, &MainViewForm::m_comboReceiverCol, 130), 0,
                    kCentre | wxLEFT, kGap);
    rowNumbers->Add(new WordPicture(view, "회신번호"), 0, kCentre | wxLEFT, kGap * 3);
    rowNumbers->Add(Choice(view, view_id::kCallback, &MainViewForm::m_comboCallback, 140), 0,
                    kCentre | wxLEFT, kGap);
    rowNumbers->Add(Padded(Button(view, view_id::kCallbackManage, "회신번호관리")), 0,
                    kCentre | wxLEFT, kGap);
    options->Add(rowNumbers, 0, wxBOTTOM, kGap);

    auto* rowTiming = new wxBoxSizer(wxHORIZONTAL);
    rowTiming->Add(new WordPicture(view, "예약전송"), 0, kCentre);
    // wxRB_GROUP starts a new radio group, so 즉시 and 예약 exclude each other but not the
    // message-type radios, which start their own group.
    m_radioImmediate = new wxRadioButton(view, view_id::kImmediate, Utf8("즉시"), wxDefaultPosition,
                                         wxDefaultSize, wxRB_GROUP);
    m_radioReserved = new wxRadioButton(view, view_id::kReserved, Utf8("예약"));
    rowTiming->Add(m_radioImmediate, 0, kCentre | wxLEFT, kGap * 2);
    rowTiming->Add(m_radioReserved, 0, kCentre | wxLEFT, kGap);
    // The picker and the hour and minute lists get their enabled state from the form's flags when
    // WriteControls runs.
    m_view.m_ctlReserveDate = new ReserveDatePicker(view, view_id::kReserveDate);
    rowTiming->Add(m_view.m_ctlReserveDate, 0, kCentre | wxLEFT, kGap * 2);
    rowTiming->Add(Choice(view, view_id::kHour, &MainViewForm::m_comboHour, 64), 0,
                   kCentre | wxLEFT, kGap);
    rowTiming->Add(Label(view, "시"), 0, kCentre | wxLEFT, 2);
    rowTiming->Add(Choice(view, view_id::kMinute, &MainViewForm::m_comboMinute, 64), 0,
                   kCentre | wxLEFT, kGap);
    rowTiming->Add(Label(view, "분"), 0, kCentre | wxLEFT, 2);
    options->Add(rowTiming, 0, wxBOTTOM, kGap);

    auto* rowRange = new wxBoxSizer(wxHORIZONTAL);
    rowRange->Add(new WordPicture(view, "전송범위"), 0, kCentre);
    m_editSendFrom = Edit(view, view_id::kSendFrom, 70);
    m_editSendTo = Edit(view, view_id::kSendTo, 70);
    rowRange->Add(m_editSendFrom, 0, kCentre | wxLEFT, kGap * 2);
    rowRange->Add(Label(view, "부터"), 0, kCentre | wxLEFT, 2);
    rowRange->Add(m_editSendTo, 0, kCentre | wxLEFT, kGap * 2);
    rowRange->Add(Label(view, "까지"), 0, kCentre | wxLEFT, 2);
    options->Add(rowRange, 0, wxBOTTOM, kGap);

    options->Add(BuildGroups(), 0, wxEXPAND);
    return options;
}

wxSizer* ViewFormControls::BuildGroups() {
    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    auto* splitBox = new wxStaticBoxSizer(wxVERTICAL, &m_view, Utf8("분할전송"));
    wxWindow* sb = splitBox->GetStaticBox();
    auto* splitRow = new wxBoxSizer(wxHORIZONTAL);
    // The checkbox has no text; the box caption 분할전송 names it.
    m_checkSplit = new wxCheckBox(sb, view_id::kSplit, wxEmptyString);
    m_view.m_editSplitCount = Edit(sb, view_id::kSplitCount, 56);
    // The validator filters typed keys to digits only.
    m_view.m_editSplitCount->SetValidator(wxTextValidator(wxFILTER_DIGITS));
    splitRow->Add(m_checkSplit, 0, kCentre);
    splitRow->Add(m_view.m_editSplitCount, 0, kCentre | wxLEFT, kGap);
    splitRow->Add(Label(sb, "개단위"), 0, kCentre | wxLEFT, 2);
    splitBox->Add(splitRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    auto* intervalRow = new wxBoxSizer(wxHORIZONTAL);
    // The spacer equals the checkbox width plus the gap in the row above, so the interval list
    // lines up under the count edit.
    intervalRow->AddSpacer(m_checkSplit->GetBestSize().GetWidth() + kGap);
    intervalRow->Add(Choice(sb, view_id::kSplitInterval, &MainViewForm::m_comboSplitInterval, 64),
                     0, kCentre);
    intervalRow->Add(Label(sb, "분단위"), 0, kCentre | wxLEFT, 2);
    splitBox->Add(intervalRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    groups->Add(splitBox, 0, wxEXPAND);

    auto* combineBox = new wxStaticBoxSizer(wxVERTICAL, &m_view, Utf8("메세지조합기능"));
    wxWindow* cb = combineBox->GetStaticBox();
    // Two rows of four cells: each placeholder checkbox is followed by its list, so placeholders 1
    // and 2 fill the first row and 3 and 4 the second.
    auto* combineGrid = new wxFlexGridSizer(2, 4, kGap, kGap);
    static constexpr int kCheckIds[4] = {view_id::kCombine1, view_id::kCombine2, view_id::kCombine3,
                                         view_id::kCombine4};
    static constexpr int kListIds[4] = {view_id::kCombineList1, view_id::kCombineList2,
                                        view_id::kCombineList3, view_id::kCombineList4};
    static constexpr const char* kPlaceholders[4] = {"<@1@>", "<@2@>", "<@3@>", "<@4@>"};
    // Index n holds the list for placeholder n + 1, matching Combine(n + 1) in the exchange code.
    ComboState MainViewForm::*lists[4] = {
        &MainViewForm::m_comboCombine1, &MainViewForm::m_comboCombine2,
        &MainViewForm::m_comboCombine3, &MainViewForm::m_comboCombine4};
    for (int n = 0; n < 4; ++n) {
        m_checkCombine[n] = new wxCheckBox(cb, kCheckIds[n], Utf8(kPlaceholders[n]));
        combineGrid->Add(m_checkCombine[n], 0, kCentre);
        combineGrid->Add(Choice(cb, kListIds[n], lists[n], 84), 0, kCentre);
    }
    combineBox->Add(combineGrid, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    groups->Add(combineBox, 1, wxEXPAND | wxLEFT, kGap);
    return groups;
}

wxSizer* ViewFormControls::BuildMessage() {
    wxWindow* view = &m_view;
    auto* message = new wxBoxSizer(wxVERTICAL);
    auto* types = new wxBoxSizer(wxHORIZONTAL);
    // Radios are stored in type-index order, so a radio's index is the form's m_nMsgType value.
    // ChosenType, ReadControls and WriteControls all rely on this.
    static constexpr int kTypeIds[3] = {view_id::kTypeSms, view_id::kTypeLms, view_id::kTypeMms};
    static constexpr const char* kTypeNames[3] = {"SMS", "LMS", "MMS"};
    for (int t = 0; t < 3; ++t) {
        m_radioType[t] = new wxRadioButton(view, kTypeIds[t], kTypeNames[t], wxDefaultPosition,
                                           wxDefaultSize, t == 0 ? wxRB_GROUP : 0);
        // The expression (t ? wxLEFT : 0) leaves no gap before the first radio.
        types->Add(m_radioType[t], 0, kCentre | (t ? wxLEFT : 0), kGap);
    }
    message->Add(types, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 2);
    // The message edit and the byte count are children of the PhoneScreen, inset by its kSide,
    // kTop and kBottom margins.
    auto* phone = new PhoneScreen(view);
    m_view.m_editMessage =
        new wxTextCtrl(phone, view_id::kMessage, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                       wxTE_MULTILINE | wxTE_WORDWRAP | wxBORDER_NONE);
    auto* screen = new wxBoxSizer(wxVERTICAL);
    screen->Add(m_view.m_editMessage, 1, wxEXPAND | wxLEFT | wxRIGHT, PhoneScreen::kSide);
    m_view.m_staticByteCount =
        new wxStaticText(phone, view_id::kByteCount, wxEmptyString, wxDefaultPosition,
                         wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    m_view.m_staticByteCount->SetForegroundColour(*wxWHITE);
    m_view.m_staticByteCount->SetBackgroundColour(wxColour(58, 64, 82));
    screen->Add(m_view.m_staticByteCount, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP,
                PhoneScreen::kSide);
    auto* phoneSizer = new wxBoxSizer(wxVERTICAL);
    phoneSizer->Add(screen, 1, wxEXPAND | wxTOP, PhoneScreen::kTop);
    phoneSizer->AddSpacer(PhoneScreen::kBottom);
    phone->SetSizer(phoneSizer);
    // The middle row gets no extra height, so this minimum largely sets the height of the phone
    // screen.
    phone->SetMinSize(wxSize(-1, 170));
    message->Add(phone, 1, wxEXPAND | wxBOTTOM, kGap);
    message->Add(Button(view, view_id::kLoadMessage, "저장된 메세지 불러오기"), 0,
                 wxEXPAND | wxBOTTOM, kGap);
    auto* messageButtons = new wxBoxSizer(wxHORIZONTAL);
    messageButtons->Add(Button(view, view_id::kSpecialChar, "특수문자"), 1, wxEXPAND);
    messageButtons->Add(Button(view, view_id::kSaveMessage, "메세지저장하기"), 1, wxEXPAND | wxLEFT,
                        kGap);
    message->Add(messageButtons, 0, wxEXPAND);
    return message;
}

wxSizer* ViewFormControls::BuildActions() {
    wxWindow* view = &m_view;
    auto* actions = new wxBoxSizer(wxVERTICAL);
    m_checkDedupe = new wxCheckBox(view, view_id::kDedupe, Utf8("중복제거"));
    m_checkOwnReject = new wxCheckBox(view, view_id::kOwnReject, Utf8("자체수신거부"));
    actions->Add(m_checkDedupe, 0, wxBOTTOM, 2);
    actions->Add(m_checkOwnReject, 0, wxBOTTOM, kGap);
    actions->Add(Button(view, view_id::kRejectRegister, "수신거부등록"), 0, wxEXPAND | wxBOTTOM,
                 kGap);
    actions->Add(Button(view, view_id::kResetSend, "전송초기화"), 0, wxEXPAND | wxBOTTOM, kGap);
    actions->Add(Button(view, view_id::kDeleteRow, "행삭제"), 0, wxEXPAND | wxBOTTOM, kGap);
    // The stretch spacer pushes the preview button, the send button and the progress bar to the
    // bottom of the column.
    actions->AddStretchSpacer();
    m_view.m_btnPreview = Button(view, view_id::kPreview, "발송데이터 미리보기");
    m_view.m_btnSend = Button(view, view_id::kSend, "전송하기");
    actions->Add(m_view.m_btnPreview, 0, wxEXPAND | wxBOTTOM, kGap);
    actions->Add(m_view.m_btnSend, 0, wxEXPAND | wxBOTTOM, kGap);
    m_view.m_progressSend =
        new wxGauge(view, view_id::kSendProgress, 100, wxDefaultPosition, wxSize(-1, 12));
    actions->Add(m_view.m_progressSend, 0, wxEXPAND);
    return actions;
}

void ViewFormControls::SetFontsAndColours() {
    wxFont messageFont(wxFontInfo(12).FaceName("NanumGothic"));
    m_view.m_editMessage->SetFont(messageFont);
    // wxSize(0, 16) asks for a pixel height of 16 instead of a point size.
    wxFont balanceFont(wxFontInfo(wxSize(0, 16)).Bold());
    m_view.m_staticBalance->SetFont(balanceFont);
    m_view.m_staticBalance->SetForegroundColour(kBalanceColour);
    m_view.m_staticPrice->SetForegroundColour(kPriceColour);
    m_view.m_staticCount->SetForegroundColour(kPriceColour);
}

void ViewFormControls::BindValueReads() {
    // Values the user changes are read at once, so the members always follow the controls.
    for (wxTextCtrl* text : {m_editSheetName, m_editDelimiter, m_editSendFrom, m_editSendTo,
                             m_view.m_editSplitCount}) {
        // Skip lets other handlers of the same event still run. UpdateData(true) then copies every
        // control into the form, not only this edit.
        text->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
            event.Skip();
            m_view.UpdateData(true);
        });
    }
    for (ComboLink& link : m_combos) {
        // A new selection is read into the form before any other handler of the event runs, so
        // those handlers see the updated selection.
        link.control->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
            m_view.UpdateData(true);
            event.Skip();
        });
    }
    m_view.m_ctlReserveDate->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent& event) {
        event.Skip();
        m_view.UpdateData(true);
    });
    // Only these two checkboxes are bound here.
    for (wxCheckBox* check : {m_checkDedupe, m_checkOwnReject}) {
        check->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
            event.Skip();
            m_view.UpdateData(true);
        });
    }
}

// ---------------------------------------------------------------------------------------------
// Exchange with the controls

int ViewFormControls::ChosenType() const {
    // Starts at kMsgSms, so SMS is returned when no radio is set.
    int type = kMsgSms;
    for (int t = 0; t < 3; ++t) {
        if (m_radioType[t]->GetValue()) type = t;
    }
    return type;
}

void ViewFormControls::Exchange(bool save) {
    if (save) {
        ReadControls();
    } else {
        WriteControls();
    }
}

void ViewFormControls::ReadControls() {
    MainViewForm& form = m_view;
    for (int t = 0; t < 3; ++t) {
        // With no radio set, m_nMsgType keeps its previous value.
        if (m_radioType[t]->GetValue()) form.m_nMsgType = t;
    }
    // 1 means 예약 and 0 means 즉시, matching the test in WriteControls.
    form.m_nReserve = m_radioReserved->GetValue() ? 1 : 0;
    form.m_bDedupe = m_checkDedupe->GetValue();
    form.m_bOwnReject = m_checkOwnReject->GetValue();
    form.m_bSplit = m_checkSplit->GetValue();
    for (int n = 1; n <= 4; ++n) form.Combine(n) = m_checkCombine[n - 1]->GetValue();
    // Text values are stored as CP949 bytes and converted back with WxFromCp949 when written.
    form.m_strSheetName = Cp949FromWx(m_editSheetName->GetValue());
    form.m_strDelimiter = Cp949FromWx(m_editDelimiter->GetValue());
    form.m_strSendFrom = Cp949FromWx(m_editSendFrom->GetValue());
    form.m_strSendTo = Cp949FromWx(m_editSendTo->GetValue());
    form.m_strSplitCount = Cp949FromWx(m_view.m_editSplitCount->GetValue());
    // A list with nothing chosen stores wxNOT_FOUND, which is -1, the same "none chosen" value
    // that RefreshCallbackList writes.
    for (ComboLink& link : m_combos) (form.*link.state).selection = link.control->GetSelection();
    const wxDateTime date = m_view.m_ctlReserveDate->GetDate();
    // When the picker's date is invalid, m_dateReserve keeps its previous value.
    if (date.IsValid()) form.m_dateReserve = date.GetTicks();
}

void ViewFormControls::WriteControls() {
    const MainViewForm& form = m_view;
    // The clamp keeps an out-of-range type on a radio: 5 selects MMS, and -1 selects SMS.
    m_radioType[std::clamp(form.m_nMsgType, 0, 2)]->SetValue(true);
    (form.m_nReserve == 1 ? m_radioReserved : m_radioImmediate)->SetValue(true);
    m_checkDedupe->SetValue(form.m_bDedupe);
    m_checkOwnReject->SetValue(form.m_bOwnReject);
    m_checkSplit->SetValue(form.m_bSplit);
    for (int n = 1; n <= 4; ++n) m_checkCombine[n - 1]->SetValue(m_view.Combine(n));
    auto setText = [](wxTextCtrl* control, const std::string& text) {
        const wxString value = WxFromCp949(text);
        // ChangeValue does not send wxEVT_TEXT, so the handlers from BindValueReads do not read
        // the form back in the middle of a write. An equal text is skipped entirely.
        if (control->GetValue() != value) control->ChangeValue(value);
    };
    setText(m_editSheetName, form.m_strSheetName);
    setText(m_editDelimiter, form.m_strDelimiter);
    setText(m_editSendFrom, form.m_strSendFrom);
    setText(m_editSendTo, form.m_strSendTo);
    setText(m_view.m_editSplitCount, form.m_strSplitCount);
    // The split count edit takes its enabled state from the form flag that send_setup::Split sets.
    m_view.m_editSplitCount->Enable(form.m_bSplitCountEnabled);
    for (ComboLink& link : m_combos) {
        const ComboState& state = form.*link.state;
        // Set replaces every item, so the list is refilled only when the form's items differ from
        // the cached copy. For example, a refresh that returns the same callback numbers changes
        // only the selection.
        if (link.shown != state.items) {
            wxArrayString items;
            for (const std::string& item : state.items) items.Add(WxFromCp949(item));
            link.control->Set(items);
            link.shown = state.items;
        }
        const int count = static_cast<int>(state.items.size());
        // A selection outside 0 to count - 1 clears the choice: with 3 items, a selection of 3 or
        // -1 shows nothing.
        link.control->SetSelection(state.selection >= 0 && state.selection < count ? state.selection
                                                                                   : wxNOT_FOUND);
        link.control->Enable(state.enabled);
    }
    // The picker shows the stored reservation time even while it is disabled.
    m_view.m_ctlReserveDate->SetDate(wxDateTime(form.m_dateReserve));
    m_view.m_ctlReserveDate->Enable(form.m_bReserveDateEnabled);
    m_view.m_editMessage->Enable(form.m_bMessageEnabled);
    // The byte-count label always shows the form's current text.
    m_view.m_staticByteCount->SetLabel(WxFromCp949(form.m_strByteCount));
}

}  // namespace pellora
