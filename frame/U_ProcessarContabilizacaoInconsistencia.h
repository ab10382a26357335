// The list of accounting inconsistencies of a failed online booking, shown by the exception
// handler, with its printed report (company and period in the header).
#pragma once
#include <string>

#include "frame/forms/C_Form5.h"

namespace vorna {

class TDataSource;
class TQRLabel;
class TQuery;
class TcxGrid;
class TcxGridDBTableView;
class TcxGridLevel;
class TppDBPipeline;
class TppReport;

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    VORNA_CLASS(TF_ProcessarContabilizacaoInconsistencia, TF_Single_Form5)
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(TComponent* owner = nullptr);

    TQuery* Q_Inconsistencia;
    TDataSource* DS_Inconsistencia;
    TcxGrid* cxGrid1;
    TcxGridLevel* cxGrid1Level1;
    TcxGridDBTableView* cxGrid1DBTableView1;
    TSpeedButton* B_Imprime;
    TppDBPipeline* Q_Relatorio;
    TppReport* Relatorio;
    TQRLabel* pplbEmpresa;
    TQRLabel* pplbPeriodo;

    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void B_ImprimeClick(TObject* sender);
    void RelatorioBeforePrint(TObject* sender);

private:
    void CriaRelatorio();
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

}  // namespace vorna
