/*
 * Asks for a destination bank and copies a bar-code type with its field rows to it in a single
 * database block. The caller sets idTipoCodBarOrigem before showing the dialog. The bank's code
 * comes from typing or from the search, and both ways lead to E_BancoDestinoExit, which shows the
 * name. B_OKClick looks the bank up again before it calls Copia, which runs the block inside a
 * work unit.
 */
#include "finance/payables/U_Copia_Config_Boleto.h"

#include <memory>
#include <string>

#include "finance/payables/CadastroBancoKit.h"
#include "frame/NumEdit.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/WorkUnit.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"

namespace vorna {

namespace {

constexpr const char* kAdvertencia = ".:: Advertência ::.";
// Names the work unit, which is a savepoint when the caller already has a transaction open.
constexpr const char* kPontoCopia = "COPIA_CONFIG_BOLETO";

// A type that no longer exists copies nothing. The new type is never the bank's default.
constexpr const char* kBlocoCopia =
    "DECLARE /*PRG #3564*/\r\n"
    "  v_id_tipo_codbar NUMBER;\r\n"
    "BEGIN\r\n"
    "  FOR tipo IN (SELECT DESCRICAO FROM VORNA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :id_tipo_codbar_origem) LOOP\r\n"
    "    SELECT VORNA_FIN.sq_tipo_codbar.NEXTVAL INTO v_id_tipo_codbar FROM DUAL;\r\n"
    "    INSERT INTO VORNA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)\r\n"
    "    VALUES (v_id_tipo_codbar, :Codigo_Banco_Destino, tipo.DESCRICAO, 0);\r\n"
    "    FOR campo IN (SELECT ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO\r\n"
    "                    FROM VORNA_FIN.CONFIG_BOLETO\r\n"
    "                   WHERE ID_TIPO_CODBAR = :id_tipo_codbar_origem\r\n"
    "                   ORDER BY TIPO, ORDEM) LOOP\r\n"
    "      INSERT INTO VORNA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, ORDEM,\r\n"
    "                                           DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO)\r\n"
    "      VALUES (VORNA_FIN.sq_config_boleto.NEXTVAL, v_id_tipo_codbar, :Codigo_Banco_Destino, campo.ORDEM,\r\n"
    "              campo.DESCRICAO, campo.NOME_CAMPO, campo.POSICAO, campo.TAMANHO, campo.TIPO);\r\n"
    "    END LOOP;\r\n"
    "  END LOOP;\r\n"
    "END;";

// An empty caption makes a placeholder for text set later: E_BancoDestinoExit fills the
// destination's name, while the origin's bank and type labels are not filled by this class.
TLabel* Rotulo(TCustomForm* form, const char* nome, const char* caption, int esquerda, int topo) {
    auto* l = CreateComponent<TLabel>(form, nome, form);
    l->SetCaption(caption);
    l->Left = esquerda;
    l->Top = topo;
    return l;
}

}  // namespace

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(TComponent* owner) : TFilter(owner) {
    SetName("F_Copia_Config_Boleto");
    SetCaption("Copiar Configuração do Boleto de um Banco para Outro");
    Label_Origem = Rotulo(this, "Label_Origem", "Origem", 8, 44);
    Label_BancoOrigem = Rotulo(this, "Label_BancoOrigem", "", 8, 60);
    Label_TipoOrigem = Rotulo(this, "Label_TipoOrigem", "", 8, 76);
    Label_Destino = Rotulo(this, "Label_Destino", "Banco Destino", 8, 100);
    E_BancoDestino = CreateComponent<TNumEdit>(this, "E_BancoDestino", this);
    E_BancoDestino->SetDecimals(0);
    // The value is a bank code, not an amount, so it has neither decimals nor a thousands
    // separator.
    E_BancoDestino->ShowSeparator = false;
    E_BancoDestino->Left = 8;
    E_BancoDestino->Top = 116;
    E_BancoDestino->Width = 70;   // its search button sits at 80
    E_BancoDestino->TabStop = true;
    E_BancoDestino->OnExit = [this](TObject* s) { E_BancoDestinoExit(s); };
    B_PesquisaBanco = CreateComponent<TSpeedButton>(this, "B_PesquisaBanco", this);
    B_PesquisaBanco->Left = 80;
    B_PesquisaBanco->Top = 116;
    B_PesquisaBanco->OnClick = [this](TObject* s) { B_PesquisaBancoClick(s); };
    LigaF3(E_BancoDestino, B_PesquisaBanco);
    Label_NomeBancoDestino = Rotulo(this, "Label_NomeBancoDestino", "", 104, 120);
}

// Only informs: a value of 0 clears the name without a query, and an unknown code shows a blank
// name. Refusing a bank is left to B_OKClick.
void TF_Copia_Config_Boleto::E_BancoDestinoExit(TObject*) {
    const long double destino = E_BancoDestino->Value();
    if (destino == 0) {
        Label_NomeBancoDestino->SetCaption("");
        return;
    }
    const Variant nome = RetornaValorCampo("VORNA_FIN.Banco", "NOME", "codigo_banco", "", Variant(static_cast<double>(destino)));
    Label_NomeBancoDestino->SetCaption(nome.IsNull() || nome.IsEmpty() ? "" : nome.AsString());
}

void TF_Copia_Config_Boleto::B_PesquisaBancoClick(TObject*) {
    TQuery& pesquisa = *PesquisaGlobal().Query;
    pesquisa.Close();
    pesquisa.SQL.SetText("SELECT /*PRG #3564*/ Nome \"Nome\", codigo_banco \"Código\" FROM VORNA_FIN.Banco");
    pesquisa.SQL.Add(" WHERE nome like :wordsearch");
    // The code is the second column of the search's select, so the two must change together; the
    // name comes first and is what :wordsearch filters.
    PesquisaGlobal().ResultField = 2;
    PesquisaGlobal().WordSearch = true;
    const Variant codigo = PesquisaGlobal().Open();
    if (codigo.IsNull() || codigo.IsEmpty()) return;
    E_BancoDestino->SetText(codigo.AsString());
    // Setting the text from code is not leaving the field, so the exit handler is called by hand
    // to refresh the name.
    E_BancoDestinoExit(E_BancoDestino);
}

void TF_Copia_Config_Boleto::B_OKClick(TObject*) {
    const double destino = static_cast<double>(E_BancoDestino->Value());
    // The lookup asks for the code by the code itself, so an empty answer can only mean that no
    // such bank was found, not that a bank lacks a name.
    const Variant existe = RetornaValorCampo("VORNA_FIN.Banco", "CODIGO_BANCO", "codigo_banco", "", Variant(destino));
    if (existe.IsNull() || existe.IsEmpty()) {
        Application.MessageBox("Banco Destino informado (" + Trim(E_BancoDestino->Text()) + ") não encontrado !\r" +
                                   "Informe um Banco válido!",
                               kAdvertencia, MB_ICONWARNING);
        if (E_BancoDestino->CanFocus()) E_BancoDestino->SetFocus();
        // Leaves before ModalResult is set, so the dialog stays open with the focus on the code,
        // and Copia is not reached.
        Abort();
    }
    ModalResult = mrOk;
    Copia(destino);
}

// The block's outer loop runs once for the origin type and draws the new type's key, which the
// inner loop then writes into each copied field row. Fields are read by TIPO and ORDEM and keep
// their order numbers; only their own keys, the type and the bank change. A type without fields is
// still copied.
bool TF_Copia_Config_Boleto::Copia(double codigoBancoDestino) {
    auto bloco = std::make_unique<TQuery>();
    bloco->SetDatabaseName("Data_Base");
    bloco->SQL.SetText(kBlocoCopia);
    // The block names this parameter twice, for the type and for its fields, and one binding by
    // name serves both.
    bloco->ParamByName("id_tipo_codbar_origem").SetAsFloat(idTipoCodBarOrigem);
    bloco->ParamByName("Codigo_Banco_Destino").SetAsFloat(codigoBancoDestino);
    TWorkUnit unidade(bloco->Database(), kPontoCopia);
    try {
        bloco->ExecSQL();
    } catch (const Exception& e) {
        // Undone before the message is shown, so that no lock is held while the user reads it.
        unidade.Undo();
        Application.MessageBox("Problemas ao Copiar Tipo. Processo Cancelado!\r\r" + e.Message(), kAdvertencia,
                               MB_ICONWARNING);
        return false;
    }
    // Stands outside the try: an exception raised here goes to the caller instead of being
    // reported as a failed copy.
    unidade.Complete();
    return true;
}

}  // namespace vorna
