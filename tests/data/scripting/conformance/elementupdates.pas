program elementupdates;
{ Elements read and written back in one statement: by an index variable, by an
  index expression, through record fields, in locals and globals, with calls,
  other elements and line breaks between. }
type
  TPoint = record
    X, Y: Double;
    N: Integer;
  end;
var
  pts: array of TPoint;
  grid: array[0..9] of Integer;
  ext: array[1..4] of Extended;
  i, j: Integer;
  line: string;

function Twice(v: Integer): Integer;
begin
  Result := v * 2;
end;

procedure Locals;
var
  a: array[0..4] of Integer;
  p: array of TPoint;
  k: Integer;
  line: string;
begin
  SetLength(p, 3);
  for k := 0 to 4 do
    a[k] := k;
  for k := 0 to 14 do
  begin
    a[k mod 5] := a[k mod 5] * 2 + 1;
    p[k mod 3].X := p[k mod 3].X + k / 4;
    p[k mod 3].N := p[k mod 3].N - k;
  end;
  line := '';
  for k := 0 to 4 do
    line := line + IntToStr(a[k]) + ' ';
  Writeln(line);
  for k := 0 to 2 do
    Writeln(FloatToStr(p[k].X) + ' ' + IntToStr(p[k].N));
end;

begin
  SetLength(pts, 5);
  for j := 1 to 3 do
    for i := 0 to 4 do
    begin
      pts[i].X := pts[i].X + i * 0.25;
      pts[i].Y := pts[i].Y - j;
      pts[i].N := pts[i].N + Twice(i);
      grid[(i + j) mod 10] := grid[(i + j) mod 10] + 1;
      grid[i] := grid[j] + grid[i];
      grid[i + 5] :=
        grid[i + 5] + i;
    end;
  for i := 0 to 4 do
    Writeln(FloatToStr(pts[i].X) + ' ' + FloatToStr(pts[i].Y) + ' ' + IntToStr(pts[i].N));
  line := '';
  for i := 0 to 9 do
    line := line + IntToStr(grid[i]) + ' ';
  Writeln(line);
  for i := 1 to 4 do
    ext[i] := i;
  for i := 1 to 4 do
    ext[5 - i] := ext[5 - i] / 3 + ext[i];
  for i := 1 to 4 do
    Writeln(FloatToStr(ext[i]));
  Locals;
end.
