// The library's report preview: a viewer over the laid-out pages of a report, with page
// navigation, a page-number field, zoom and printing. Nothing is drawn: the viewer's page, page
// count, scroll positions and zoom are its observable state.
#pragma once
#include <functional>
#include <string>

#include "platform/ui/Forms.h"

namespace vorna {

class TQuickRep;
class TLabel;
class TPanel;
class TSpeedButton;
class TComboBox;
class TPopupMenu;
class TMenuItem;
class TNumEdit;

enum class TppZoomSettingType { zsWholePage, zsPageWidth, zs100Percent, zsPercentage };

// The viewer: one page at a time, scrolled inside the control's client area.
class TppViewer : public TCustomControl {
    VORNA_CLASS(TppViewer, TCustomControl)
public:
    explicit TppViewer(TComponent* owner = nullptr);

    TQuickRep* Report() const { return report_; }
    // Binds a report: the viewer goes to its first page (the report is laid out when needed).
    void SetReport(TQuickRep* report);
    // The producer: lays the whole report out, so that every page exists.
    void Generate();

    int AbsolutePageNo() const { return page_; }   // from 1; 0 without pages
    int PageCount() const;
    void FirstPage() { GotoPage(1); }
    void PriorPage() { GotoPage(page_ - 1); }
    void NextPage() { GotoPage(page_ + 1); }
    void LastPage() { GotoPage(PageCount()); }
    // Pages outside the report are clamped to its first or last.
    void GotoPage(int page);

    TppZoomSettingType ZoomSetting() const { return zoomSetting_; }
    void SetZoomSetting(TppZoomSettingType setting);
    int ZoomPercentage() const { return zoomPercentage_; }
    void SetZoomPercentage(int percentage);   // also makes the setting zsPercentage
    // The scale the page is shown at (1 = 96 pixels per inch).
    double Scale() const;

    // Scroll positions in pixels of the scaled page; steps of the bars are ScrollStep pixels.
    static constexpr int ScrollStep = 16;
    int VertScrollPos() const { return vert_; }
    int HorzScrollPos() const { return horz_; }
    int VertScrollMax() const;
    int HorzScrollMax() const;
    void ScrollVert(int steps);
    void ScrollHorz(int steps);
    void ScrollToTop() { SetVert(0); }
    void ScrollToBottom() { SetVert(VertScrollMax()); }
    bool AtTop() const { return vert_ == 0; }
    bool AtBottom() const { return vert_ >= VertScrollMax(); }

    // "Página n de m", as the status line shows it.
    std::string Status() const;
    void Print();

    TNotifyEvent OnPageChange;
    TNotifyEvent OnStatusChange;

protected:
    void Notification(TComponent* c, TOperation op) override;

private:
    void SetVert(int pos);
    void Changed(bool pageChanged);
    double PageWidth() const;
    double PageHeight() const;

    TQuickRep* report_ = nullptr;
    int page_ = 0;
    TppZoomSettingType zoomSetting_ = TppZoomSettingType::zsPageWidth;
    int zoomPercentage_ = 100;
    int vert_ = 0, horz_ = 0;
};

class TF_Preview : public TForm {
    VORNA_CLASS(TF_Preview, TForm)
public:
    explicit TF_Preview(TComponent* owner = nullptr);

    // Binds the report to the viewer and shows the preview modally.
    void Execute(TQuickRep* report);

    bool Executed = false;   // whether the report was generated for the page field

    TppViewer* ppViewer1;
    TPanel* Panel1;
    TLabel* L_Status;
    TSpeedButton* B_Sair;
    TSpeedButton* B_Imprime;
    TSpeedButton* SpeedButton3;
    TSpeedButton* SpeedButton4;
    TSpeedButton* SpeedButton5;
    TSpeedButton* SpeedButton6;
    TLabel* Label1;
    TNumEdit* NumEdit1;
    TLabel* Label2;
    TComboBox* ComboBox1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Imprime1;
    TMenuItem* Irparapgina1;
    TMenuItem* Zoom1;
    TMenuItem* Sair1;

    // The zoom list's entries, in order.
    static const char* const kZoomItems[9];

private:
    void FormShow(TObject* sender);
    void ComboBox1Change(TObject* sender);
    void ppViewer1PageChange(TObject* sender);
    void ppViewer1StatusChange(TObject* sender);
    void NumEdit1Enter(TObject* sender);
    void NumEdit1Exit(TObject* sender);
    void NumEdit1KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
};

// The form variable the preview's users create it into.
extern TF_Preview* F_Preview;

}  // namespace vorna
