// Report preview form and its page viewer. The page field (a number edit) navigates: Enter goes
// to the page typed, Page Up/Down scroll and turn pages, Ctrl+Home/End go to the first and last
// page, Home/End scroll the page to its top and bottom, the arrows scroll by one step.
#include "frame/forms/U_Preview.h"

#include <algorithm>
#include <cmath>

#include "frame/NumEdit.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"

namespace vorna {

TF_Preview* F_Preview = nullptr;

// ---------------------------------------------------------------- the viewer

TppViewer::TppViewer(TComponent* owner) : TCustomControl(owner) {
    Width = 600;
    Height = 500;
    TabStop = false;
}

int TppViewer::PageCount() const { return report_ ? report_->PageCount() : 0; }

// Moves the free notification from the old report to the new one, then starts at page 1 with both
// scroll positions at zero. A report already prepared is not laid out again. Null is accepted and
// unbinds the viewer; the events fire in that case too, so listeners see page 0.
void TppViewer::SetReport(TQuickRep* report) {
    if (report_) RemoveFreeNotification(report_);
    report_ = report;
    page_ = 0;
    if (report_) {
        FreeNotification(report_);
        if (!report_->Prepared()) report_->Prepare();
        // A report that laid out no pages leaves page_ at 0, the value Status turns into an empty
        // text.
        page_ = PageCount() > 0 ? 1 : 0;
    }
    vert_ = horz_ = 0;
    Changed(true);
}

// Does nothing when the report is prepared and a page is current, so repeated calls keep the
// reader's place. It moves to page 1 only from the state without a page.
void TppViewer::Generate() {
    if (report_ && !report_->Prepared()) report_->Prepare();
    if (page_ == 0 && PageCount() > 0) GotoPage(1);
}

// Runs when a component this one watches is being destroyed. Dropping the pointer here keeps
// PageCount, Print and the size methods from using a dead report; they all test report_ first. No
// event is fired.
void TppViewer::Notification(TComponent* c, TOperation op) {
    TCustomControl::Notification(c, op);
    if (op == TOperation::opRemove && c == report_) {
        report_ = nullptr;
        page_ = 0;
    }
}

// With 5 pages, a request for 0 goes to page 1 and one for 99 to page 5, which is why PriorPage
// and NextPage need no limits of their own. Asking for the current page returns early, keeping the
// scroll position and firing no event. A real change of page resets both scroll positions.
void TppViewer::GotoPage(int page) {
    int count = PageCount();
    if (count == 0) return;
    page = std::clamp(page, 1, count);
    if (page == page_) return;
    page_ = page;
    vert_ = horz_ = 0;
    Changed(true);
}

// The setting is stored first because the scroll limits depend on Scale. Both positions are then
// cut back to the new limits, since a smaller scale can leave them past the end of the page.
void TppViewer::SetZoomSetting(TppZoomSettingType setting) {
    zoomSetting_ = setting;
    SetVert(vert_);
    horz_ = std::min(horz_, HorzScrollMax());
    Changed(false);
}

// The percentage must be stored before the setting changes, because SetZoomSetting works out the
// scroll limits from it. Values are held between 1 and 1000, so the scale cannot become zero.
void TppViewer::SetZoomPercentage(int percentage) {
    zoomPercentage_ = std::clamp(percentage, 1, 1000);
    SetZoomSetting(TppZoomSettingType::zsPercentage);
}

// Pages count from 1 and the vector from 0, hence the index page_ - 1. Without a current page the
// A4 width stands in, so Scale still has a width to divide by.
double TppViewer::PageWidth() const {
    const auto& pages = report_ ? report_->PreparedPages() : std::vector<TReportPage>{};
    return page_ > 0 && page_ <= static_cast<int>(pages.size()) ? pages[page_ - 1].width : kA4WidthPx;
}

double TppViewer::PageHeight() const {
    const auto& pages = report_ ? report_->PreparedPages() : std::vector<TReportPage>{};
    return page_ > 0 && page_ <= static_cast<int>(pages.size()) ? pages[page_ - 1].height : kA4HeightPx;
}

// The two fitting modes divide the control's size by the unscaled page size. In a viewer 800 wide
// and 530 high, a page of 1000 by 1000 gets 0.8 for page width and 0.53 for whole page, the
// smaller of the two ratios.
double TppViewer::Scale() const {
    switch (zoomSetting_) {
        case TppZoomSettingType::zsWholePage:
            return std::min(Width / PageWidth(), Height / PageHeight());
        case TppZoomSettingType::zsPageWidth: return Width / PageWidth();
        case TppZoomSettingType::zs100Percent: return 1.0;
        case TppZoomSettingType::zsPercentage: return zoomPercentage_ / 100.0;
    }
    // Reached only if the setting holds a value outside the four cases above.
    return 1.0;
}

// The part of the scaled page that does not fit, rounded up so that a last fraction of a pixel can
// still be reached. A page 1000 high at scale 0.8 in a control 530 high gives 800 - 530 = 270; a
// page that fits gives 0, which makes AtTop and AtBottom both true.
int TppViewer::VertScrollMax() const {
    return std::max(0, static_cast<int>(std::ceil(PageHeight() * Scale() - Height)));
}

int TppViewer::HorzScrollMax() const {
    return std::max(0, static_cast<int>(std::ceil(PageWidth() * Scale() - Width)));
}

void TppViewer::SetVert(int pos) { vert_ = std::clamp(pos, 0, VertScrollMax()); }

// Negative steps go up. Ten steps are 160 pixels, and SetVert stops the move at either end of the
// page.
void TppViewer::ScrollVert(int steps) { SetVert(vert_ + steps * ScrollStep); }

void TppViewer::ScrollHorz(int steps) { horz_ = std::clamp(horz_ + steps * ScrollStep, 0, HorzScrollMax()); }

std::string TppViewer::Status() const {
    if (page_ == 0) return {};
    return Format("Página %d de %d", {page_, PageCount()});
}

void TppViewer::Print() {
    if (report_) report_->Print();
}

// The page event goes first, so the form updates its page field before its status line. A change
// of zoom passes false and fires the status event alone.
void TppViewer::Changed(bool pageChanged) {
    if (pageChanged && OnPageChange) OnPageChange(this);
    if (OnStatusChange) OnStatusChange(this);
}

// ---------------------------------------------------------------- the form

const char* const TF_Preview::kZoomItems[9] = {"Largura da Página", "Página Inteira", "Tamanho Normal",
                                               "10%", "25%", "50%", "75%", "100%", "150%"};

namespace {

TSpeedButton* Button(TF_Preview* f, const char* name, const char* caption, const char* hint, int left) {
    auto* b = CreateComponent<TSpeedButton>(f, name, f);
    b->SetCaption(caption);
    b->Hint = hint;
    b->ShowHint = true;
    b->Left = left;
    b->Width = 23;
    b->Height = 22;
    return b;
}

TMenuItem* MenuItem(TF_Preview* f, TPopupMenu* menu, const char* name, const char* caption,
                    const char* shortCut, TNotifyEvent onClick) {
    auto* item = CreateComponent<TMenuItem>(f, name);
    item->Caption = caption;
    item->ShortCut = TextToShortCut(shortCut);
    item->OnClick = std::move(onClick);
    menu->Items().Add(item);
    return item;
}

}  // namespace

// Builds the controls and the popup menu first and connects the events last. The menu entries and
// the buttons call the same viewer methods, so a change to printing or closing has to be made in
// both places.
TF_Preview::TF_Preview(TComponent* owner) : TForm(owner) {
    SetName("F_Preview");
    SetCaption("Visualização");
    Width = 800;
    Height = 600;

    B_Sair = Button(this, "B_Sair", "&Sair", "Fechar a janela", 0);
    B_Sair->Width = 60;
    B_Imprime = Button(this, "B_Imprime", "&Imprime", "Imprimir o relatório", 64);
    B_Imprime->Width = 60;
    SpeedButton3 = Button(this, "SpeedButton3", "", "Primeira página", 140);
    SpeedButton4 = Button(this, "SpeedButton4", "", "Página anterior", 164);
    SpeedButton5 = Button(this, "SpeedButton5", "", "Próxima página", 188);
    SpeedButton6 = Button(this, "SpeedButton6", "", "Última página", 212);

    Label1 = CreateComponent<TLabel>(this, "Label1", this);
    Label1->SetCaption("Paginação");
    Label1->Left = 244;
    NumEdit1 = CreateComponent<TNumEdit>(this, "NumEdit1", this);
    NumEdit1->SetDecimals(0);
    NumEdit1->Hint = "Ir para a página ...";
    NumEdit1->ShowHint = true;
    NumEdit1->Left = 300;
    NumEdit1->Width = 50;
    NumEdit1->SetTabOrder(0);

    Label2 = CreateComponent<TLabel>(this, "Label2", this);
    Label2->SetCaption("Zoom");
    Label2->Left = 360;
    ComboBox1 = CreateComponent<TComboBox>(this, "ComboBox1", this);
    ComboBox1->Style = TComboBoxStyle::csDropDownList;
    // ComboBox1Change picks the zoom by position, so the order of kZoomItems and its cases must
    // change together.
    for (const char* item : kZoomItems) ComboBox1->Items.Add(item);
    ComboBox1->Hint = "Zoom";
    ComboBox1->ShowHint = true;
    ComboBox1->Left = 396;
    ComboBox1->Width = 130;
    ComboBox1->TabStop = true;
    ComboBox1->SetTabOrder(1);

    ppViewer1 = CreateComponent<TppViewer>(this, "ppViewer1", this);
    ppViewer1->Align = TAlign::alClient;
    ppViewer1->Top = 26;
    ppViewer1->Width = 800;
    ppViewer1->Height = 530;
    // SetZoomPercentage also switches the setting to zsPercentage, so the page-width setting has
    // to come after it to take effect.
    ppViewer1->SetZoomPercentage(100);
    ppViewer1->SetZoomSetting(TppZoomSettingType::zsPageWidth);

    Panel1 = CreateComponent<TPanel>(this, "Panel1", this);
    Panel1->Align = TAlign::alBottom;
    Panel1->Height = 22;
    L_Status = CreateComponent<TLabel>(this, "L_Status", Panel1);
    L_Status->SetCaption("...");

    PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
    PopupMenu = PopupMenu1;
    Imprime1 = MenuItem(this, PopupMenu1, "Imprime1", "Imprime", "Ctrl+P",
                        [this](TObject*) { ppViewer1->Print(); });
    Irparapgina1 = MenuItem(this, PopupMenu1, "Irparapgina1", "Ir para página ...", "Ctrl+G",
                            [this](TObject*) { NumEdit1->SetFocus(); });
    Zoom1 = MenuItem(this, PopupMenu1, "Zoom1", "Zoom", "Ctrl+Z",
                     [this](TObject*) { ComboBox1->SetFocus(); });
    Sair1 = MenuItem(this, PopupMenu1, "Sair1", "Sair", "Esc", [this](TObject*) { Close(); });

    B_Sair->OnClick = [this](TObject*) { Close(); };
    B_Imprime->OnClick = [this](TObject*) { ppViewer1->Print(); };
    SpeedButton3->OnClick = [this](TObject*) { ppViewer1->FirstPage(); };
    SpeedButton4->OnClick = [this](TObject*) { ppViewer1->PriorPage(); };
    SpeedButton5->OnClick = [this](TObject*) { ppViewer1->NextPage(); };
    SpeedButton6->OnClick = [this](TObject*) { ppViewer1->LastPage(); };
    ComboBox1->OnChange = [this](TObject* s) { ComboBox1Change(s); };
    // Connected after the zoom calls above, whose status events therefore found no handler.
    ppViewer1->OnPageChange = [this](TObject* s) { ppViewer1PageChange(s); };
    ppViewer1->OnStatusChange = [this](TObject* s) { ppViewer1StatusChange(s); };
    NumEdit1->OnEnter = [this](TObject* s) { NumEdit1Enter(s); };
    NumEdit1->OnExit = [this](TObject* s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { NumEdit1KeyDown(s, k, sh); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

// Binding comes before showing: SetReport lays the report out if needed and fires the page and
// status events, so the field and the status line are filled when the form appears.
void TF_Preview::Execute(TQuickRep* report) {
    ppViewer1->SetReport(report);
    ShowModal();
}

// Clearing Executed makes the next entry into the page field call Generate again for this showing.
// Index 0 is the page-width entry.
void TF_Preview::FormShow(TObject*) {
    Executed = false;
    ComboBox1->SetItemIndex(0);
}

void TF_Preview::ComboBox1Change(TObject*) {
    switch (ComboBox1->ItemIndex()) {
        case 0: ppViewer1->SetZoomSetting(TppZoomSettingType::zsPageWidth); break;
        case 1: ppViewer1->SetZoomSetting(TppZoomSettingType::zsWholePage); break;
        case 2: ppViewer1->SetZoomSetting(TppZoomSettingType::zs100Percent); break;
        // The remaining entries are read from their text: "75%" loses the sign and becomes 75, and
        // text that is no number counts as 100. With nothing selected the index is negative and
        // the zoom stays as it was.
        default:
            if (ComboBox1->ItemIndex() > 2)
                ppViewer1->SetZoomPercentage(StrToIntDef(StringReplace(ComboBox1->Text(), "%", ""), 100));
            break;
    }
    // The navigation keys are handled by the page field, so focus returns there after each choice.
    NumEdit1->SetFocus();
}

void TF_Preview::ppViewer1PageChange(TObject*) { NumEdit1->SetValue(ppViewer1->AbsolutePageNo()); }

void TF_Preview::ppViewer1StatusChange(TObject*) { L_Status->SetCaption(ppViewer1->Status()); }

// Generates once per showing. The flag is set after the call, so an exception from Generate leaves
// it clear and the next entry tries again.
void TF_Preview::NumEdit1Enter(TObject*) {
    if (Executed) return;
    ppViewer1->Generate();
    Executed = true;
}

// Serves both leaving the field and pressing Enter in it. A fraction is cut off, and GotoPage
// brings the number into range.
void TF_Preview::NumEdit1Exit(TObject*) {
    ppViewer1->GotoPage(static_cast<int>(NumEdit1->Value()));
}

void TF_Preview::NumEdit1KeyDown(TObject* sender, unsigned short& key, TShiftState shift) {
    TppViewer& v = *ppViewer1;
    const bool ctrl = shift == ssCtrl;   // Ctrl alone
    switch (key) {
        case VK_RETURN: NumEdit1Exit(sender); break;
        // Scrolls up 160 pixels at a time; at the top it turns to the previous page and shows its
        // bottom, so reading backwards goes on without a jump. PriorPage resets the scroll to the
        // top, so ScrollToBottom must follow it. On page 1 at the top the key does nothing.
        case VK_PRIOR:
            if (!v.AtTop()) {
                v.ScrollVert(-10);
            } else if (v.AbsolutePageNo() > 1) {
                v.PriorPage();
                v.ScrollToBottom();
            }
            break;
        // The mirror of Page Up: the page turns only once its bottom is reached, and at the bottom
        // of the last page nothing happens.
        case VK_NEXT:
            if (!v.AtBottom()) {
                v.ScrollVert(10);
            } else if (v.AbsolutePageNo() < v.PageCount()) {
                v.NextPage();
                v.ScrollToTop();
            }
            break;
        // Ctrl+End shows the last page from its top, because changing the page resets the scroll.
        // End with Shift, Alt or a mix of keys is ignored.
        case VK_END:
            if (ctrl) v.LastPage();
            else if (shift == ssNone) v.ScrollToBottom();
            break;
        case VK_HOME:
            if (ctrl) v.FirstPage();
            else if (shift == ssNone) v.ScrollToTop();
            break;
        case VK_LEFT: v.ScrollHorz(-1); break;
        case VK_RIGHT: v.ScrollHorz(1); break;
        case VK_UP: v.ScrollVert(-1); break;
        case VK_DOWN: v.ScrollVert(1); break;
        default: break;
    }
}

}  // namespace vorna
