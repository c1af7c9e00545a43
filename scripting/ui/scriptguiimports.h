#pragma once
// The window classes and dialog routines scripts see, on Qt Widgets. Scripts build
// their own forms from the classes named below: controls are placed by
// Left, Top, Width and Height inside their Parent, shown while Visible, and call the
// script's handlers on click, change, timer and paint. This is a subset:
//
// - graphics: TColor with the cl... colours ($BBGGRR), TFont (Name, Size, Color),
//   TPen (Color, Width), TBrush (Color), TCanvas (Pen, Brush, Font, MoveTo, LineTo,
//   Rectangle, Ellipse, TextOut), TGraphic, TBitmap (Create, Width, Height, Canvas,
//   LoadFromFile, SaveToFile);
// - controls: TControl and TWinControl with Create(AOwner), Left, Top, Width, Height,
//   SetBounds, Parent, Visible, Enabled, Name, Caption, Text, Hint, Font, Show, Hide;
// - standard controls: TGroupBox, TLabel, TEdit, TMemo, TComboBox, TButton, TCheckBox,
//   TRadioButton, TListBox, TScrollBar (Checked, ItemIndex, AddItem, Clear, Position,
//   Min, Max, ModalResult of buttons, OnClick, OnChange);
// - forms and the application: TForm (ShowModal, Close, ModalResult), TApplication
//   (Title, ProcessMessages), the variable Application, the mr... results;
// - dialogs: ShowMessage, ShowMessagePos, MessageDlg, InputBox, InputQuery, with
//   TMsgDlgType and TMsgDlgButtons, and TOpenDialog and TColorDialog (Execute);
// - extended controls: TShape, TImage, TPaintBox (Canvas, OnPaint), TBevel, TTimer
//   (Interval, Enabled, OnTimer), TPanel, TNotebook (PageIndex), THeader, TRadioGroup;
// - buttons: TSpeedButton, TBitBtn.
//
// A form made with no owner (or the application as owner) belongs to the script and
// goes when the script's host goes; controls made with an owner go with it.

namespace kastro {

// Fills the registration steps of graphics, controls, standard controls, forms, dialogs,
// extended controls and buttons, and binds Application before every run.
void RegisterScriptGuiImports();

} // namespace kastro
