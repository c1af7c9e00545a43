program t_sets;
type
  TColor = (Red, Green, Blue, Yellow);
  TColors = set of TColor;
  TDigits = set of 0..9;
var
  a, b: TColors;
  d: TDigits;
  ch: set of Char;
  c: TColor;
  line: string;

function Show(s: TColors): string;
var
  c: TColor;
begin
  Result := '[';
  for c := Red to Yellow do
    if c in s then
      Result := Result + IntToStr(Ord(c));
  Result := Result + ']';
end;

begin
  a := [Red, Blue];
  b := [Blue, Yellow];
  Writeln(Show(a + b) + Show(a * b) + Show(a - b) + Show([]));
  Include(a, Green);
  Exclude(a, Red);
  Writeln(Show(a));
  if Blue in a then Writeln('blue in a');
  if not (Red in a) then Writeln('red not in a');
  if [Blue] <= a then Writeln('subset');
  if a >= [Green] then Writeln('superset');
  if a = [Green, Blue] then Writeln('equal');
  if a <> b then Writeln('different');
  d := [1, 3, 5..7];
  line := '';
  c := Red;
  while c <= Yellow do
  begin
    line := line + IntToStr(Ord(c));
    if c = Yellow then Break;
    c := Succ(c);
  end;
  Writeln(line);
  line := '';
  for c := Low(TColor) to High(TColor) do
    line := line + IntToStr(Ord(c));
  Writeln(line + ' ' + IntToStr(Ord(High(TColor))));
  if 6 in d then Writeln('6 in d');
  if not (4 in d) then Writeln('4 not in d');
  ch := ['a'..'f', 'x'];
  if 'c' in ch then Writeln('c in ch');
  if not ('g' in ch) then Writeln('g not in ch');
  case Blue of
    Red, Green: Writeln('warm');
    Blue: Writeln('cool');
  end;
end.
