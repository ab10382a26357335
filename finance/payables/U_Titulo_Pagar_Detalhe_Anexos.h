// The dialog of one file attached to a payable title, on the detail's attachment rows: the file is
// picked from disk (its name without folder goes to the row, its path is kept until the save
// writes the bytes) and described. Also the opening of a stored attachment, shared with the
// incoming invoice's attachment window: a copy in the user's private temporary folder handed to
// the desktop's opener.
#pragma once
#include <string>

#include "frame/forms/C_DetailGrid5.h"

namespace vorna {

class TDBEdit;
class TDBMemo;
class TF_Titulo_Pagar_Detalhe;
class TLabel;
class TOpenDialog;
class TSpeedButton;
class Variant;

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
    VORNA_CLASS(TF_Titulo_Pagar_Detalhe_Anexos, TF_DetailGrid5)
public:
    // Made by the title detail (owner: the application), on the detail's attachment rows.
    TF_Titulo_Pagar_Detalhe_Anexos(TComponent* owner, TF_Titulo_Pagar_Detalhe& detalhe);

    TLabel* lblArquivo;
    TDBEdit* edtArquivo;   // NOME_ARQUIVO, read-only; F3 picks a file
    TSpeedButton* B_Anexo;
    TLabel* lblDescricao;
    TDBMemo* edtDescricao;   // DESCRICAO
    TOpenDialog* OpenDialogAnexo;
    // The full path of the file picked in this showing; empty when none was (the stored bytes stay).
    std::string arquivoAnexado;

    void FormShow(TObject* sender);
    void B_AnexoClick(TObject* sender);
    void edtArquivoKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void B_NovoClick(TObject* sender);
};

// The plain name a stored attachment's copy takes: the stored name's last part (after the last
// "/", "\" or ":") made a valid file name; an empty name, "." or ".." give "anexo-" + the key.
std::string NomeCopiaAnexo(const std::string& nomeArquivo, const std::string& chave);

// Reads NOME_ARQUIVO and ARQUIVO of the attachment by its key (the statement's one parameter
// :ID), writes the bytes to the private temporary folder (mode 0600, through a temporary name,
// replacing an earlier copy of that name) and hands the copy to the desktop's opener. Returns
// the copy's path; empty when there is no such row. A copy that cannot be written raises.
std::string AbreAnexoGravado(const char* sql, const Variant& chave);

}  // namespace vorna
