// One field of a bar-code type: which column of VORNA_FIN.TITULO_PAGAR_MODALIDADE takes which
// slice (first position, length) of the bar code or of the typed line, in what order. The dialog
// edits the type dialog's current field row and gives that data set its rules: a new field takes
// its key from VORNA_FIN.SQ_CONFIG_BOLETO, the type, TIPO 0 and the next ORDEM of the type's
// bar-code fields; a name that is no column of the modality table is refused at post. The name is
// checked against the catalogue as a bound value, exactly as typed.
#pragma once
#include <memory>
#include <string>

#include "frame/forms/C_DetailGrid2.h"

namespace vorna {

class TDataSet;
class TDataSource;
class TDBEdit;
class TDBRadioGroup;
class TRegrasDaLinha;

class TF_Config_Boleto : public TF_DetailGrid2 {
    VORNA_CLASS(TF_Config_Boleto, TF_DetailGrid2)
public:
    // dsConfigBoleto: the type dialog's fields; dsTipoCodBar: the type they belong to.
    TF_Config_Boleto(TComponent* owner, TDataSource& dsConfigBoleto, TDataSource& dsTipoCodBar);
    ~TF_Config_Boleto() override;

    TDataSource* DS_Config_Boleto;
    TDataSource* DS_TipoCodBar;
    TDBEdit* DBE_Ordem;
    TDBEdit* DBE_Campo;
    TSpeedButton* B_PesquisaCampo;
    TDBEdit* DBE_Descricao;
    TDBEdit* DBE_Posicao;
    TDBEdit* DBE_Tamanho;
    TDBRadioGroup* DBRG_Tipo;

    void FormShow(TObject* sender);
    void B_PesquisaCampoClick(TObject* sender);
    void DBE_CampoExit(TObject* sender);
    void Q_Config_BoletoAfterInsert(TDataSet* dataSet);
    void Q_Config_BoletoBeforePost(TDataSet* dataSet);

private:
    TDataSet& Campos() const;
    std::unique_ptr<TRegrasDaLinha> regras_;
    double ordemProposta_ = 0;   // the ORDEM the new row was given (0: none)
};

// Whether the name is a column of VORNA_FIN.TITULO_PAGAR_MODALIDADE, exactly as written (the
// catalogue keeps names in upper case). Database errors propagate.
bool CampoDaModalidade(const std::string& nome, const char* etiqueta);

}  // namespace vorna
