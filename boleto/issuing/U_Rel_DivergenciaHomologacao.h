// The report of the boleto homologation divergences: every row the latest check left in
// VORNA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO, with the company, bank, agency, account and collection
// species of its title, ordered by the changed setting, shown in the preview. Callers create the
// form into F_Rel_DivergenciaHomologacao, call Pr_ImprimeDivergenciaHomologacao, then release it
// and clear the global.
#pragma once
#include "frame/forms/C_Filter.h"

namespace vorna {

class TDataSource;
class TQRDBText;
class TQRImage;
class TQRLabel;
class TQRSysData;
class TQuery;
class TppDBPipeline;
class TppReport;

class TF_Rel_DivergenciaHomologacao : public TFilter {
    VORNA_CLASS(TF_Rel_DivergenciaHomologacao, TFilter)
public:
    explicit TF_Rel_DivergenciaHomologacao(TComponent* owner = nullptr);

    TQuery* Q_DivergenciaHomologacaoBoleto;
    TDataSource* DS_DivergenciaHomologacaoBoleto;
    TppDBPipeline* ppDB_DivergenciaHomologacaoBoleto;
    TppReport* ppR_DivergenciaHomologacao;
    TQRImage* ppImgLogotipo;
    TQRLabel* ppLblTitulo;
    TQRLabel* ppLblUsuario;
    TQRSysData* ppSysEmissao;
    TQRSysData* ppSysPagina;

    // Reopens the query and previews the report; the preview form is released and the query
    // closed also when the preview fails.
    void Pr_ImprimeDivergenciaHomologacao();
    // The company logo, loaded once (the image's tag marks it); a failure leaves the logo out.
    void ppR_DivergenciaHomologacaoBeforePrint(TObject* Sender);

private:
    void CriaRelatorio();
};

extern TF_Rel_DivergenciaHomologacao* F_Rel_DivergenciaHomologacao;

// A caller's whole use of the report: the form created into F_Rel_DivergenciaHomologacao, the
// preview, and the form released with the global cleared, also when the preview fails.
void MostraDivergenciaHomologacao();

}  // namespace vorna
