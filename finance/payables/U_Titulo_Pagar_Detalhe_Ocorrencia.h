// The dialog of one occurrence of a payable title, on the detail's occurrence rows: the date is the
// server's, the type comes from the catalogue (with its search, only the types the user may use),
// and the type decides the complement: none ("."), a date typed through a mask, the title's number
// or bank number, a fixed mark, or free text. The complement edit is not bound: every change of it
// is written to the row.
#pragma once
#include <string>
#include <string_view>

#include "frame/forms/C_DetailGrid2.h"

namespace vorna {

class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TF_Titulo_Pagar_Detalhe;
class TLabel;
class TMaskEdit;
class TSpeedButton;
class Variant;

// An occurrence type as the catalogue gives it, with the session user's right on it.
struct TTipoOcorrencia {
    bool existe = false;
    bool temComplemento = false;   // COMPLEMENTO 1
    std::string tipoComplemento;   // D date, C code, V fixed mark, else free text
    std::string campoModificacao;  // for codes: U title number, R bank number, G fixed mark
    std::string descricao;
    bool permitido = false;        // PERMISSAO_USUARIO 1
};
TTipoOcorrencia LeTipoOcorrencia(const Variant& id);

// What a type makes of the complement edit: enabled or not, its mask, and the value it takes.
enum class TValorComplemento { Digitado, Ponto, NumeroTitulo, NumeroTituloBanco };
struct TRegraComplemento {
    bool habilitado;
    const char* mascara;
    TValorComplemento valor;
};
TRegraComplemento RegraComplemento(bool temComplemento, std::string_view tipo, std::string_view campo);

// The refusal of a type the session user may not use, naming the type.
std::string MensagemPermissaoTipoOcorrencia(const std::string& descricao);

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
    VORNA_CLASS(TF_Titulo_Pagar_Detalhe_Ocorrencia, TF_DetailGrid2)
public:
    // Made by the title detail (owner: the application), on the detail's occurrence rows.
    TF_Titulo_Pagar_Detalhe_Ocorrencia(TComponent* owner, TF_Titulo_Pagar_Detalhe& detalhe);

    TLabel* lblData;
    TDBDateEdit* DBDateEdit1;   // DATA
    TLabel* lblOcorrencia;
    TDBEdit* DBEdit1;           // ID_OCORRENCIA_PAGAR
    TSpeedButton* b_ocorrencia;
    TDBEdit* DBEdit2;           // descricao_ocorrencia
    TLabel* lblComplemento;
    TMaskEdit* edtComplemento;  // writes COMPLEMENTO
    TLabel* lblObservacao;
    TDBMemo* DBMemo1;           // OBSERVACAO

    void FormShow(TObject* sender);
    void b_ocorrenciaClick(TObject* sender);
    void DBEdit1Exit(TObject* sender);
    void DBEdit1KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void B_NovoClick(TObject* sender);
    void edtComplementoChange(TObject* sender);

private:
    void AplicaRegra(const TRegraComplemento& regra);
    bool Editando() const;
    TF_Titulo_Pagar_Detalhe& detalhe_;
};

}  // namespace vorna
