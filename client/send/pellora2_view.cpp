/*
 * Builds the main send view: a panel of import controls, balance, options, message editor, actions
 * and the recipient grid. The form's values live in MainViewForm members, stored as CP949, and
 * UpdateData moves them between members and controls. UpdateData(true) reads the controls into the
 * members, and UpdateData(false) writes the members back. Each wxChoice is tied to a ComboState
 * member through a ComboLink kept in m_combos. Excel and text imports run through an ImportSession
 * and the shared ImportWorker, and only one runs at a time. Their progress reaches
 * m_progressImport through the worker's callback and the ImportTarget callbacks.
 */
#include "client/send/pellora2_view.h"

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
#include <ctime>

#include "client/send/excel_import.h"
#include "client/send/grid_layout.h"
#include "client/send/import_file_dialogs.h"
#include "client/send/import_target.h"
#include "client/send/import_worker.h"
#include "client/send/main_view_ids.h"
#include "client/send/number_handover.h"
#include "client/send/phone_input_dlg.h"
#include "client/send/phone_screen.h"
#include "client/send/recipient_grid.h"
#include "client/send/reserve_date_picker.h"
#include "client/send/send_list_builder.h"
#include "client/send/send_run.h"
#include "client/send/send_setup.h"
#include "client/send/sheet_select_dlg.h"
#include "client/send/text_import.h"
#include "client/send/view_send_link.h"
#include "client/send/view_texts.h"
#include "client/send/word_picture.h"
#include "client/widgets/shell_font.h"
#include "platform/cp949.h"
#include "platform/required_service.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora {
namespace {

// The controls use wxString, while the form members hold CP949 bytes. FromCp949 and ToCp949
// convert at that boundary, going through UTF-8.
wxString Utf8(const char* text) { return wxString::FromUTF8(text); }
wxString FromCp949(std::string_view text) {
    const std::string utf8 = cp949::ToUtf8(text);
    return wxString::FromUTF8(utf8.data(), utf8.size());
}
std::string ToCp949(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return cp949::FromUtf8(std::string_view(utf8.data(), utf8.length()));
}

constexpr int kGap = 4;
// This margin is added on each side, so a padded button grows by 16 pixels in width.
constexpr int kButtonTextMargin = 8;
const wxColour kBalanceColour(0, 0, 255);
const wxColour kPriceColour(106, 87, 162);

// Steps of the import bar while a file is read.
constexpr int kReadSteps = 1000;

// The view's parent, once every seam of services has been checked: a view without one is not
// made at all.
wxWindow* ParentWithSeams(wxWindow* parent, const MainViewServices& services) {
    // ParentWithSeams runs inside the wxPanel base initializer, so these checks happen before the
    // panel window is created.
    RequiredService(services.chooser, "MainViewServices::chooser");
    RequiredService(services.http, "MainViewServices::http");
    RequiredService(services.sockets, "MainViewServices::sockets");
    RequiredService(services.clock, "MainViewServices::clock");
    return parent;
}

}  // namespace

// One Excel or text import: what it works on and the import itself.
struct CPellora2View::ImportSession {
    // The session owns its target by value, so the target lives as long as the excel or text
    // import that works on it. Normally only one of those two is set.
    explicit ImportSession(ImportTarget t) : target(std::move(t)) {}
    ImportTarget target;
    std::unique_ptr<TextImport> text;
    std::unique_ptr<ExcelImport> excel;
};

// The form starts from send_setup::Initial at the current time. m_http and m_chooser refer into
// m_services, whose pointers ParentWithSeams has already checked.
CPellora2View::CPellora2View(wxWindow* parent, SharedState& state, MessageBoxService& boxes,
                             MainViewServices services)
    : wxPanel(ParentWithSeams(parent, services), wxID_ANY, wxDefaultPosition, wxDefaultSize,
              wxTAB_TRAVERSAL | wxBORDER_NONE),
      MainViewForm(send_setup::Initial(std::time(nullptr))),
      m_state(state),
      m_boxes(boxes),
      m_services(std::move(services)),
      m_http(*m_services.http),
      m_chooser(*m_services.chooser) {
    SetFont(ShellFont());
    SetBackgroundColour(*wxWHITE);
    // The order matters. The controls must exist before BindEvents binds to them and before
    // OnInitialUpdate pushes the initial values into them.
    BuildControls();
    BindEvents();
    MakeSend();
    // A worker fraction is scaled to kReadSteps: 0.4567 gives 456, and values outside 0..1 are
    // clamped. The range is set back to 1000 because the progressRange callback of
    // MakeImportTarget may have changed it.
    m_importWorker = std::make_unique<ImportWorker>([this](double fraction) {
        if (m_progressImport->GetRange() != kReadSteps) m_progressImport->SetRange(kReadSteps);
        m_progressImport->SetValue(
            std::clamp(static_cast<int>(fraction * kReadSteps), 0, kReadSteps));
    });
    OnInitialUpdate();
}

// The destructor body runs before the members and the panel's child windows are destroyed. The
// worker therefore goes while the gauge its callback writes to still exists.
CPellora2View::~CPellora2View() {
    // A file still being read is dropped before the view goes.
    m_importWorker.reset();
}

// ---------------------------------------------------------------------------------------------
// The form

void CPellora2View::BuildControls() {
    // wxBU_EXACTFIT makes each button only as wide as its text.
    auto button = [](wxWindow* parent, int id, const char* text) {
        return new wxButton(parent, id, Utf8(text), wxDefaultPosition, wxDefaultSize,
                            wxBU_EXACTFIT);
    };
    // The new ComboLink starts with an empty shown list. The first UpdateData(false) that finds
    // items therefore fills the control.
    auto choice = [this](wxWindow* parent, int id, ComboState MainViewForm::*state, int width) {
        auto* control = new wxChoice(parent, id, wxDefaultPosition, wxSize(width, -1));
        m_combos.push_back(ComboLink{state, control, {}});
        return control;
    };
    auto label = [](wxWindow* parent, const char* text) {
        return new wxStaticText(parent, wxID_ANY, Utf8(text));
    };
    auto edit = [](wxWindow* parent, int id, int width, long style = 0) {
        return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                              style);
    };
    // A button whose text would otherwise touch its edges gets a margin on each side.
    auto padded = [](wxButton* b) {
        // The margin is added to the best size taken after the text is set, so it follows the
        // label's length.
        b->SetMinSize(b->GetBestSize() + wxSize(2 * kButtonTextMargin, 0));
        return b;
    };
    const auto centre = wxALIGN_CENTER_VERTICAL;

    auto* root = new wxBoxSizer(wxVERTICAL);

    // Top strip: the imports and the balance.
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* fileBox = new wxStaticBoxSizer(wxVERTICAL, this, Utf8("파일열기"));
    // The box's children are parented to the static box itself, not to the panel.
    wxWindow* fb = fileBox->GetStaticBox();
    auto* fileRow1 = new wxBoxSizer(wxHORIZONTAL);
    fileRow1->Add(button(fb, view_id::kExcelFile, "엑셀화일"), 0, centre);
    fileRow1->Add(choice(fb, view_id::kSheetCombo, &MainViewForm::m_comboSheet, 150), 0,
                  centre | wxLEFT, kGap);
    m_editSheetName = edit(fb, view_id::kSheetName, 120);
    fileRow1->Add(m_editSheetName, 1, centre | wxLEFT, kGap);
    fileRow1->Add(button(fb, view_id::kDirectInput, "직접입력"), 0, centre | wxLEFT, kGap);
    auto* fileRow2 = new wxBoxSizer(wxHORIZONTAL);
    fileRow2->Add(button(fb, view_id::kTextFile, "텍스트화일"), 0, centre);
    fileRow2->Add(choice(fb, view_id::kDelimiterCombo, &MainViewForm::m_comboDelimiter, 120), 0,
                  centre | wxLEFT, kGap);
    m_editDelimiter = edit(fb, view_id::kDelimiter, 60);
    fileRow2->Add(m_editDelimiter, 0, centre | wxLEFT, kGap);
    m_progressImport =
        new wxGauge(fb, view_id::kImportProgress, 100, wxDefaultPosition, wxSize(-1, 12));
    fileRow2->Add(m_progressImport, 1, centre | wxLEFT, kGap * 2);
    fileBox->Add(fileRow1, 0, wxEXPAND | wxALL, kGap);
    fileBox->Add(fileRow2, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    top->Add(fileBox, 0, wxEXPAND);

    auto* balanceBox = new wxStaticBoxSizer(wxVERTICAL, this, Utf8("현재잔액"));
    wxWindow* bb = balanceBox->GetStaticBox();
    // The grid has three rows of label and value. Only the value column grows, so the labels keep
    // their width.
    auto* balanceGrid = new wxFlexGridSizer(3, 2, 2, kGap);
    balanceGrid->AddGrowableCol(1);
    // The value texts keep their fixed width and cut long text with an ellipsis, instead of
    // resizing the layout.
    const long valueStyle = wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END;
    m_staticBalance = new wxStaticText(bb, view_id::kBalance, wxEmptyString, wxDefaultPosition,
                                       wxSize(120, -1), valueStyle);
    m_staticPrice = new wxStaticText(bb, view_id::kPrice, wxEmptyString, wxDefaultPosition,
                                     wxSize(260, -1), valueStyle);
    m_staticCount = new wxStaticText(bb, view_id::kCount, wxEmptyString, wxDefaultPosition,
                                     wxSize(260, -1), valueStyle);
    auto* balanceRow = new wxBoxSizer(wxHORIZONTAL);
    balanceRow->Add(m_staticBalance, 1, centre);
    balanceRow->Add(padded(button(bb, view_id::kRefreshBalance, "잔액새로고침")), 0,
                    centre | wxLEFT, kGap);
    balanceGrid->Add(label(bb, "잔액 : "), 0, centre);
    balanceGrid->Add(balanceRow, 1, wxEXPAND);
    balanceGrid->Add(label(bb, "단가 :"), 0, centre);
    balanceGrid->Add(m_staticPrice, 1, wxEXPAND | centre);
    balanceGrid->Add(label(bb, "건수 :"), 0, centre);
    balanceGrid->Add(m_staticCount, 1, wxEXPAND | centre);
    balanceBox->Add(balanceGrid, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    top->Add(balanceBox, 1, wxEXPAND | wxLEFT, kGap);
    root->Add(top, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGap);

    // Middle: the options, the message and the action buttons.
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    auto* options = new wxBoxSizer(wxVERTICAL);

    auto* rowNumbers = new wxBoxSizer(wxHORIZONTAL);
    rowNumbers->Add(new WordPicture(this, "수신번호"), 0, centre);
    rowNumbers->Add(choice(this, view_id::kReceiverCol, &MainViewForm::m_comboReceiverCol, 130), 0,
                    centre | wxLEFT, kGap);
    rowNumbers->Add(new WordPicture(this, "회신번호"), 0, centre | wxLEFT, kGap * 3);
    rowNumbers->Add(choice(this, view_id::kCallback, &MainViewForm::m_comboCallback, 140), 0,
                    centre | wxLEFT, kGap);
    rowNumbers->Add(padded(button(this, view_id::kCallbackManage, "회신번호관리")), 0,
                    centre | wxLEFT, kGap);
    options->Add(rowNumbers, 0, wxBOTTOM, kGap);

    auto* rowTiming = new wxBoxSizer(wxHORIZONTAL);
    rowTiming->Add(new WordPicture(this, "예약전송"), 0, centre);
    m_radioImmediate = new wxRadioButton(this, view_id::kImmediate, Utf8("즉시"), wxDefaultPosition,
                                         wxDefaultSize, wxRB_GROUP);
    m_radioReserved = new wxRadioButton(this, view_id::kReserved, Utf8("예약"));
    rowTiming->Add(m_radioImmediate, 0, centre | wxLEFT, kGap * 2);
    rowTiming->Add(m_radioReserved, 0, centre | wxLEFT, kGap);
    m_ctlReserveDate = new ReserveDatePicker(this, view_id::kReserveDate);
    rowTiming->Add(m_ctlReserveDate, 0, centre | wxLEFT, kGap * 2);
    rowTiming->Add(choice(this, view_id::kHour, &MainViewForm::m_comboHour, 64), 0, centre | wxLEFT,
                   kGap);
    rowTiming->Add(label(this, "시"), 0, centre | wxLEFT, 2);
    rowTiming->Add(choice(this, view_id::kMinute, &MainViewForm::m_comboMinute, 64), 0,
                   centre | wxLEFT, kGap);
    rowTiming->Add(label(this, "분"), 0, centre | wxLEFT, 2);
    options->Add(rowTiming, 0, wxBOTTOM, kGap);

    auto* rowRange = new wxBoxSizer(wxHORIZONTAL);
    rowRange->Add(new WordPicture(this, "전송범위"), 0, centre);
    m_editSendFrom = edit(this, view_id::kSendFrom, 70);
    m_editSendTo = edit(this, view_id::kSendTo, 70);
    rowRange->Add(m_editSendFrom, 0, centre | wxLEFT, kGap * 2);
    rowRange->Add(label(this, "부터"), 0, centre | wxLEFT, 2);
    rowRange->Add(m_editSendTo, 0, centre | wxLEFT, kGap * 2);
    rowRange->Add(label(this, "까지"), 0, centre | wxLEFT, 2);
    options->Add(rowRange, 0, wxBOTTOM, kGap);

    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    auto* splitBox = new wxStaticBoxSizer(wxVERTICAL, this, Utf8("분할전송"));
    wxWindow* sb = splitBox->GetStaticBox();
    auto* splitRow = new wxBoxSizer(wxHORIZONTAL);
    // This checkbox has no label of its own; the count edit and the text after it act as the
    // label.
    m_checkSplit = new wxCheckBox(sb, view_id::kSplit, wxEmptyString);
    m_editSplitCount = edit(sb, view_id::kSplitCount, 56);
    // Only digits can be typed into the split count.
    m_editSplitCount->SetValidator(wxTextValidator(wxFILTER_DIGITS));
    splitRow->Add(m_checkSplit, 0, centre);
    splitRow->Add(m_editSplitCount, 0, centre | wxLEFT, kGap);
    splitRow->Add(label(sb, "개단위"), 0, centre | wxLEFT, 2);
    splitBox->Add(splitRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    auto* intervalRow = new wxBoxSizer(wxHORIZONTAL);
    // The spacer matches the checkbox width plus the gap, so the interval choice lines up under
    // the count edit.
    intervalRow->AddSpacer(m_checkSplit->GetBestSize().GetWidth() + kGap);
    intervalRow->Add(choice(sb, view_id::kSplitInterval, &MainViewForm::m_comboSplitInterval, 64),
                     0, centre);
    intervalRow->Add(label(sb, "분단위"), 0, centre | wxLEFT, 2);
    splitBox->Add(intervalRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    groups->Add(splitBox, 0, wxEXPAND);

    auto* combineBox = new wxStaticBoxSizer(wxVERTICAL, this, Utf8("메세지조합기능"));
    wxWindow* cb = combineBox->GetStaticBox();
    // The grid has two rows of four columns. The loop adds a checkbox and a choice for each n, so
    // row 1 holds items 1 and 2, and row 2 holds items 3 and 4.
    auto* combineGrid = new wxFlexGridSizer(2, 4, kGap, kGap);
    static constexpr int kCheckIds[4] = {view_id::kCombine1, view_id::kCombine2, view_id::kCombine3,
                                         view_id::kCombine4};
    static constexpr int kListIds[4] = {view_id::kCombineList1, view_id::kCombineList2,
                                        view_id::kCombineList3, view_id::kCombineList4};
    static constexpr const char* kPlaceholders[4] = {"<@1@>", "<@2@>", "<@3@>", "<@4@>"};
    // These member pointers let the shared choice helper tie each list to its ComboState.
    ComboState MainViewForm::*lists[4] = {
        &MainViewForm::m_comboCombine1, &MainViewForm::m_comboCombine2,
        &MainViewForm::m_comboCombine3, &MainViewForm::m_comboCombine4};
    for (int n = 0; n < 4; ++n) {
        m_checkCombine[n] = new wxCheckBox(cb, kCheckIds[n], Utf8(kPlaceholders[n]));
        combineGrid->Add(m_checkCombine[n], 0, centre);
        combineGrid->Add(choice(cb, kListIds[n], lists[n], 84), 0, centre);
    }
    combineBox->Add(combineGrid, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    groups->Add(combineBox, 1, wxEXPAND | wxLEFT, kGap);
    options->Add(groups, 0, wxEXPAND);
    middle->Add(options, 0, wxEXPAND);

    // The message.
    auto* message = new wxBoxSizer(wxVERTICAL);
    auto* types = new wxBoxSizer(wxHORIZONTAL);
    static constexpr int kTypeIds[3] = {view_id::kTypeSms, view_id::kTypeLms, view_id::kTypeMms};
    static constexpr const char* kTypeNames[3] = {"SMS", "LMS", "MMS"};
    // The index t (0 SMS, 1 LMS, 2 MMS) is the value that UpdateData stores in m_nMsgType. Only
    // the first button starts the radio group.
    for (int t = 0; t < 3; ++t) {
        m_radioType[t] = new wxRadioButton(this, kTypeIds[t], kTypeNames[t], wxDefaultPosition,
                                           wxDefaultSize, t == 0 ? wxRB_GROUP : 0);
        types->Add(m_radioType[t], 0, centre | (t ? wxLEFT : 0), kGap);
    }
    message->Add(types, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 2);
    auto* phone = new PhoneScreen(this);
    // The message edit is a child of the phone picture and is inset by its kSide, kTop and kBottom
    // margins.
    m_editMessage = new wxTextCtrl(phone, view_id::kMessage, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxTE_MULTILINE | wxTE_WORDWRAP | wxBORDER_NONE);
    auto* screen = new wxBoxSizer(wxVERTICAL);
    screen->Add(m_editMessage, 1, wxEXPAND | wxLEFT | wxRIGHT, PhoneScreen::kSide);
    m_staticByteCount =
        new wxStaticText(phone, view_id::kByteCount, wxEmptyString, wxDefaultPosition,
                         wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    m_staticByteCount->SetForegroundColour(*wxWHITE);
    m_staticByteCount->SetBackgroundColour(wxColour(58, 64, 82));
    screen->Add(m_staticByteCount, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, PhoneScreen::kSide);
    auto* phoneSizer = new wxBoxSizer(wxVERTICAL);
    phoneSizer->Add(screen, 1, wxEXPAND | wxTOP, PhoneScreen::kTop);
    phoneSizer->AddSpacer(PhoneScreen::kBottom);
    phone->SetSizer(phoneSizer);
    phone->SetMinSize(wxSize(-1, 170));
    message->Add(phone, 1, wxEXPAND | wxBOTTOM, kGap);
    message->Add(button(this, view_id::kLoadMessage, "저장된 메세지 불러오기"), 0,
                 wxEXPAND | wxBOTTOM, kGap);
    auto* messageButtons = new wxBoxSizer(wxHORIZONTAL);
    messageButtons->Add(button(this, view_id::kSpecialChar, "특수문자"), 1, wxEXPAND);
    messageButtons->Add(button(this, view_id::kSaveMessage, "메세지저장하기"), 1, wxEXPAND | wxLEFT,
                        kGap);
    message->Add(messageButtons, 0, wxEXPAND);
    middle->Add(message, 1, wxEXPAND | wxLEFT, kGap * 2);

    // The actions.
    auto* actions = new wxBoxSizer(wxVERTICAL);
    m_checkDedupe = new wxCheckBox(this, view_id::kDedupe, Utf8("중복제거"));
    m_checkOwnReject = new wxCheckBox(this, view_id::kOwnReject, Utf8("자체수신거부"));
    actions->Add(m_checkDedupe, 0, wxBOTTOM, 2);
    actions->Add(m_checkOwnReject, 0, wxBOTTOM, kGap);
    actions->Add(button(this, view_id::kRejectRegister, "수신거부등록"), 0, wxEXPAND | wxBOTTOM,
                 kGap);
    actions->Add(button(this, view_id::kResetSend, "전송초기화"), 0, wxEXPAND | wxBOTTOM, kGap);
    actions->Add(button(this, view_id::kDeleteRow, "행삭제"), 0, wxEXPAND | wxBOTTOM, kGap);
    actions->AddStretchSpacer();
    m_btnPreview = button(this, view_id::kPreview, "발송데이터 미리보기");
    m_btnSend = button(this, view_id::kSend, "전송하기");
    actions->Add(m_btnPreview, 0, wxEXPAND | wxBOTTOM, kGap);
    actions->Add(m_btnSend, 0, wxEXPAND | wxBOTTOM, kGap);
    m_progressSend =
        new wxGauge(this, view_id::kSendProgress, 100, wxDefaultPosition, wxSize(-1, 12));
    actions->Add(m_progressSend, 0, wxEXPAND);
    middle->Add(actions, 0, wxEXPAND | wxLEFT, kGap * 2);
    root->Add(middle, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGap);

    // The grid takes the rest.
    m_grid = new RecipientGrid(this, view_id::kGrid);
    root->Add(m_grid, 1, wxEXPAND | wxALL, kGap);
    SetSizer(root);

    // Fonts and colours.
    wxFont messageFont(wxFontInfo(12).FaceName("NanumGothic"));
    m_editMessage->SetFont(messageFont);
    wxFont balanceFont(wxFontInfo(wxSize(0, 16)).Bold());
    m_staticBalance->SetFont(balanceFont);
    m_staticBalance->SetForegroundColour(kBalanceColour);
    m_staticPrice->SetForegroundColour(kPriceColour);
    m_staticCount->SetForegroundColour(kPriceColour);
}

void CPellora2View::BindEvents() {
    // The helpers bind each id on the panel to a handler with no arguments, so the event object is
    // never passed on.
    auto onButton = [this](int id, void (CPellora2View::*handler)()) {
        Bind(
            wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    };
    auto onRadio = [this](int id, void (CPellora2View::*handler)()) {
        Bind(
            wxEVT_RADIOBUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    };
    auto onCheck = [this](int id, void (CPellora2View::*handler)()) {
        Bind(
            wxEVT_CHECKBOX, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    };
    auto onChoice = [this](int id, void (CPellora2View::*handler)()) {
        Bind(
            wxEVT_CHOICE, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    };
    onButton(view_id::kExcelFile, &CPellora2View::OnExcelFile);
    onButton(view_id::kTextFile, &CPellora2View::OnTextFile);
    onButton(view_id::kDirectInput, &CPellora2View::OnDirectInput);
    onChoice(view_id::kSheetCombo, &CPellora2View::OnSelchangeSheet);
    onChoice(view_id::kDelimiterCombo, &CPellora2View::OnSelchangeDelimiter);
    onChoice(view_id::kReceiverCol, &CPellora2View::OnSelchangeReceiverColumn);
    onButton(view_id::kSaveMessage, &CPellora2View::OnSaveMessage);
    onButton(view_id::kLoadMessage, &CPellora2View::OnLoadMessage);
    onButton(view_id::kRefreshBalance, &CPellora2View::OnRefreshBalance);
    onButton(view_id::kCallbackManage, &CPellora2View::OnCallbackManage);
    onButton(view_id::kRejectRegister, &CPellora2View::OnRejectRegister);
    onButton(view_id::kSpecialChar, &CPellora2View::OnSpecialChar);
    onRadio(view_id::kImmediate, &CPellora2View::OnImmediate);
    onRadio(view_id::kReserved, &CPellora2View::OnReserved);
    onCheck(view_id::kSplit, &CPellora2View::OnSplitSend);
    onButton(view_id::kResetSend, &CPellora2View::OnResetSend);
    onButton(view_id::kDeleteRow, &CPellora2View::OnDeleteRow);
    onButton(view_id::kPreview, &CPellora2View::OnPreviewSendData);
    onButton(view_id::kSend, &CPellora2View::OnSend);
    static constexpr int kCheckIds[4] = {view_id::kCombine1, view_id::kCombine2, view_id::kCombine3,
                                         view_id::kCombine4};
    for (int n = 0; n < 4; ++n) {
        // n is captured by value, and OnCombine receives the 1-based item number.
        Bind(
            wxEVT_CHECKBOX, [this, n](wxCommandEvent&) { OnCombine(n + 1); }, kCheckIds[n]);
    }
    // The toolkit reports a press of the radio already chosen as well: it switches (and
    // resets) all the same.
    for (wxRadioButton* radio : m_radioType) {
        // The handler is bound on each radio itself, so every type button reaches OnMessageType.
        radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnMessageType(); });
    }
    m_editMessage->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeMessage(); });
    // Skip lets the default focus handling run as well.
    m_editMessage->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        OnSetfocusMessage();
    });
    m_editMessage->Bind(wxEVT_KEY_DOWN, &CPellora2View::OnMessageKey, this);
    Bind(wxEVT_CHAR_HOOK, &CPellora2View::OnViewCharHook, this);
    // Values the user changes are read at once, so the members always follow the controls.
    for (wxTextCtrl* text :
         {m_editSheetName, m_editDelimiter, m_editSendFrom, m_editSendTo, m_editSplitCount}) {
        // Skip lets a handler bound on the panel still see the event. ChangeValue in
        // UpdateData(false) sends no wxEVT_TEXT, so writing values back does not re-enter this
        // handler.
        text->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
            event.Skip();
            UpdateData(true);
        });
    }
    for (ComboLink& link : m_combos) {
        // The control's own handler runs before the event reaches the panel. Updating the members
        // first means that OnSelchangeSheet, OnSelchangeDelimiter and OnSelchangeReceiverColumn
        // read the new selection.
        link.control->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
            UpdateData(true);
            event.Skip();
        });
    }
    m_ctlReserveDate->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent& event) {
        event.Skip();
        UpdateData(true);
    });
    for (wxCheckBox* check : {m_checkDedupe, m_checkOwnReject}) {
        check->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
            event.Skip();
            UpdateData(true);
        });
    }
}

void CPellora2View::OnInitialUpdate() {
    // The initial state (fonts, disabled options, first items, SMS) is the form's Initial().
    UpdateData(false);
    m_editMessage->Enable(m_bMessageEnabled);
    ResetGrid();
    Layout();
}

// ---------------------------------------------------------------------------------------------
// Exchange with the controls

void CPellora2View::UpdateData(bool save) {
    if (save) {
        // If no type radio is checked, m_nMsgType keeps its previous value.
        for (int t = 0; t < 3; ++t) {
            if (m_radioType[t]->GetValue()) m_nMsgType = t;
        }
        m_nReserve = m_radioReserved->GetValue() ? 1 : 0;
        m_bDedupe = m_checkDedupe->GetValue();
        m_bOwnReject = m_checkOwnReject->GetValue();
        m_bSplit = m_checkSplit->GetValue();
        // Combine takes the 1-based item number, while the checkbox array is 0-based.
        for (int n = 1; n <= 4; ++n) Combine(n) = m_checkCombine[n - 1]->GetValue();
        m_strSheetName = ToCp949(m_editSheetName->GetValue());
        m_strDelimiter = ToCp949(m_editDelimiter->GetValue());
        m_strSendFrom = ToCp949(m_editSendFrom->GetValue());
        m_strSendTo = ToCp949(m_editSendTo->GetValue());
        m_strSplitCount = ToCp949(m_editSplitCount->GetValue());
        for (ComboLink& link : m_combos)
            (this->*link.state).selection = link.control->GetSelection();
        const wxDateTime date = m_ctlReserveDate->GetDate();
        // An invalid date in the picker leaves m_dateReserve unchanged.
        if (date.IsValid()) m_dateReserve = date.GetTicks();
        return;
    }
    // The clamp keeps the index inside the three type buttons. Any m_nReserve other than 1 selects
    // Immediate.
    m_radioType[std::clamp(m_nMsgType, 0, 2)]->SetValue(true);
    (m_nReserve == 1 ? m_radioReserved : m_radioImmediate)->SetValue(true);
    m_checkDedupe->SetValue(m_bDedupe);
    m_checkOwnReject->SetValue(m_bOwnReject);
    m_checkSplit->SetValue(m_bSplit);
    for (int n = 1; n <= 4; ++n) m_checkCombine[n - 1]->SetValue(Combine(n));
    auto setText = [](wxTextCtrl* control, const std::string& text) {
        const wxString value = FromCp949(text);
        // Text is replaced only when it differs, so the caret and selection of an unchanged edit
        // are left alone.
        if (control->GetValue() != value) control->ChangeValue(value);
    };
    setText(m_editSheetName, m_strSheetName);
    setText(m_editDelimiter, m_strDelimiter);
    setText(m_editSendFrom, m_strSendFrom);
    setText(m_editSendTo, m_strSendTo);
    setText(m_editSplitCount, m_strSplitCount);
    m_editSplitCount->Enable(m_bSplitCountEnabled);
    for (ComboLink& link : m_combos) {
        const ComboState& state = this->*link.state;
        // The items are rebuilt only when the list changed, and shown keeps the last list that was
        // written.
        if (link.shown != state.items) {
            wxArrayString items;
            for (const std::string& item : state.items) items.Add(FromCp949(item));
            link.control->Set(items);
            link.shown = state.items;
        }
        const int count = static_cast<int>(state.items.size());
        // A selection outside the items clears the choice. For example, a selection of 5 with 3
        // items gives wxNOT_FOUND.
        link.control->SetSelection(state.selection >= 0 && state.selection < count ? state.selection
                                                                                   : wxNOT_FOUND);
        link.control->Enable(state.enabled);
    }
    // m_dateReserve holds seconds since the epoch, the same value GetTicks returned on save.
    m_ctlReserveDate->SetDate(wxDateTime(m_dateReserve));
    m_ctlReserveDate->Enable(m_bReserveDateEnabled);
    m_editMessage->Enable(m_bMessageEnabled);
    m_staticByteCount->SetLabel(FromCp949(m_strByteCount));
}

void CPellora2View::ShowLabelText(wxStaticText* label, const std::string& cp949Text) {
    label->SetLabel(FromCp949(cp949Text));
}

std::string CPellora2View::MessageText() const {
    // The edit returns LF line ends, and the message is handed on in CP949 with CRLF.
    return cp949::LfToCrLf(ToCp949(m_editMessage->GetValue()));
}

BoxResult CPellora2View::ShowBox(const std::string& text, BoxIcon icon, BoxButtons buttons) {
    BoxRequest box;
    box.text = text;
    box.icon = icon;
    box.buttons = buttons;
    box.owner = "view";
    // The box is owned by the top-level window of this panel, through WxOwnerWindow.
    box.window = WxOwnerWindow::Of(this);
    return m_boxes.Show(box);
}

// ---------------------------------------------------------------------------------------------
// The grid

void CPellora2View::ResetGrid() {
    // The grid's content is replaced: a preview it showed goes, and with it the messages not
    // yet sent, so that nothing is sent that the grid does not show.
    if (m_previewRows.Shown()) ClearSendList();
    // The preview rows are cleared on every reset, whether or not a preview was shown.
    m_previewRows.Clear();
    GridModel& model = m_grid->Model();
    model.Clear();
    model.SetColumnCount(1);
    // The reset grid has one column and two rows: a header row and an empty row numbered 1.
    model.SetRowCount(2);
    // The model holds CP949, so the UTF-8 header text is converted first.
    model.SetText(0, 0, cp949::FromUtf8(" 번호 "));
    model.SetBackground(0, 0, kHeaderBackground);
    model.SetText(1, 0, " 1");
    m_grid->SyncLayout();
}

void CPellora2View::OnDeleteRow() {
    int first = 0;
    int last = 0;
    // The selected range is inclusive: rows 3 to 5 give a count of 3.
    if (!m_grid->SelectedModelRows(first, last)) return;
    // Rows of a preview take their messages out of the send list too.
    DropPreviewItems(first, last - first + 1);
    // The selected rows go; the numbers in column 0 stay as they were.
    m_grid->DeleteModelRows(first, last - first + 1);
    m_grid->Refresh();
}

// ---------------------------------------------------------------------------------------------
// Recipient imports

ImportTarget CPellora2View::MakeImportTarget() {
    ImportTarget t(m_grid->Model(), *this, m_boxes, WxOwnerWindow::Of(this));
    t.resetGrid = [this] { ResetGrid(); };
    t.updateData = [this](bool save) { UpdateData(save); };
    t.showGrid = [this] { m_grid->SyncLayout(); };
    // The range is kept at least 1, so a zero or negative range from an import never reaches the
    // gauge.
    t.progressRange = [this](int range) { m_progressImport->SetRange(std::max(range, 1)); };
    t.progressValue = [this](int value) {
        // The value is clamped to the gauge's current range.
        m_progressImport->SetValue(std::clamp(value, 0, m_progressImport->GetRange()));
    };
    return t;
}

WorkbookMembers CPellora2View::Workbook() {
    // This bundles the workbook members that ExcelImport reads and updates.
    return {m_aSheetNames, m_nSheetCount, m_nSheet, m_strWorkbookPath, m_strWorkbookName};
}

// With no worker, no import is running.
bool CPellora2View::ImportRunning() const { return m_importWorker && m_importWorker->Busy(); }

CPellora2View::ImportSession* CPellora2View::NewImportSession() {
    // A new session replaces the previous one, and with it that session's target and imports.
    if (ImportRunning()) return nullptr;
    m_import = std::make_unique<ImportSession>(MakeImportTarget());
    return m_import.get();
}

void CPellora2View::OnExcelFile() {
    if (ImportRunning()) return;
    // The members are brought up to date from the controls before the dialog opens and the import
    // reads them.
    UpdateData(true);
    const auto path =
        ImportFileDialogs::ChooseWorkbook(m_chooser, WxOwnerWindow::Of(this), m_strWorkbookName);
    if (!path) return;
    ImportSession* session = NewImportSession();
    if (!session) return;
    session->excel = std::make_unique<ExcelImport>(session->target, Workbook());
    session->excel->ImportWorkbook(
        *path,
        [this] {
            // The sheet dialog works on the view's sheet members. Returning false on anything but
            // OK lets the import stop.
            CSheetSelectDlg dlg;
            dlg.SetOwner(SheetChoice{m_aSheetNames, m_nSheetCount, m_nSheet, m_strSheetName});
            return dlg.ShowModal() == wxID_OK;
        },
        *m_importWorker);
}

void CPellora2View::OnSelchangeSheet() {
    // Each sheet change starts its own session. While an import runs, the change is ignored.
    ImportSession* session = NewImportSession();
    if (!session) return;
    session->excel = std::make_unique<ExcelImport>(session->target, Workbook());
    session->excel->ChangeSheet(*m_importWorker);
}

void CPellora2View::OnTextFile() {
    if (ImportRunning()) return;
    {
        // The delimiter check uses a temporary target in its own scope, so no file dialog opens
        // when it fails.
        ImportTarget target = MakeImportTarget();
        if (!TextImport(target).CheckDelimiterChosen()) return;
    }
    auto paths =
        ImportFileDialogs::ChooseTextFiles(m_chooser, WxOwnerWindow::Of(this), m_strTextFileName);
    if (!paths) return;
    ImportSession* session = NewImportSession();
    if (!session) return;
    session->text = std::make_unique<TextImport>(session->target);
    // The text file name member is passed on together with the chosen paths.
    session->text->ImportFiles(std::move(*paths), m_strTextFileName, *m_importWorker);
}

void CPellora2View::OnSelchangeDelimiter() {
    // A temporary target is enough here, because choosing a delimiter starts no import session.
    ImportTarget target = MakeImportTarget();
    TextImport(target).ChooseDelimiter();
}

void CPellora2View::OnDirectInput() {
    wxWindow* button = FindWindow(view_id::kDirectInput);
    const wxPoint at = button->GetScreenPosition();
    CPhoneInputDlg dlg(m_state.m_strNumbers);
    // The input dialog is placed at the button's screen position and given the button's width.
    dlg.SetPosition(at.x, at.y, button->GetSize().GetWidth());
    if (dlg.ShowModal() != wxID_OK) return;
    ImportTarget target = MakeImportTarget();
    NumberHandover::ImportTypedNumbers(target, m_state.m_strNumbers);
}

void CPellora2View::ImportAddressBookData(const std::string& numbers) {
    ImportTarget target = MakeImportTarget();
    NumberHandover::ImportAddressBook(target, numbers);
}

void CPellora2View::OnSelchangeReceiverColumn() {
    // The receiver column selection is read from the controls before the grid marks it.
    UpdateData(true);
    GridLayout::MarkReceiverColumn(m_grid->Model(), m_nReceiverCol, m_comboReceiverCol.selection);
    m_grid->ForceRefresh();
}

}  // namespace pellora
