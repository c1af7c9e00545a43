program t_arrays;
type
  TGrid = array[1..3, 1..3] of Integer;
var
  fixed: array[0..4] of Integer;
  dyn, other: array of Integer;
  names: array of string;
  grid: TGrid;
  i, j, total: Integer;
  line: string;

function Sum(const values: array of Integer): Integer;
var
  k: Integer;
begin
  Result := 0;
  for k := Low(values) to High(values) do
    Result := Result + values[k];
end;

procedure Fill(var values: array of Integer; v: Integer);
var
  k: Integer;
begin
  for k := 0 to High(values) do
    values[k] := v + k;
end;

begin
  for i := 0 to 4 do
    fixed[i] := i * i;
  Writeln(IntToStr(Sum(fixed)) + ' ' + IntToStr(Length(fixed)) + ' ' + IntToStr(Low(fixed)) + ' ' + IntToStr(High(fixed)));
  SetLength(dyn, 3);
  Fill(dyn, 10);
  Writeln(IntToStr(dyn[0]) + ' ' + IntToStr(dyn[2]) + ' len ' + IntToStr(Length(dyn)));
  other := dyn;
  other[0] := 500;
  Writeln('shared: ' + IntToStr(dyn[0]));
  SetLength(dyn, 5);
  Writeln(IntToStr(dyn[4]) + ' ' + IntToStr(dyn[1]) + ' ' + IntToStr(High(dyn)));
  Writeln(IntToStr(Sum([1, 2, 3, 4])) + ' ' + IntToStr(Sum([])));
  SetLength(names, 2);
  names[0] := 'a';
  names[1] := names[0] + 'b';
  Writeln(names[1]);
  total := 0;
  for i := 1 to 3 do
    for j := 1 to 3 do
    begin
      grid[i, j] := i * 10 + j;
      total := total + grid[i][j];
    end;
  Writeln(IntToStr(grid[2, 3]) + ' ' + IntToStr(total));
  i := 0;
  line := '';
  while i < 10 do
  begin
    Inc(i);
    if i mod 2 = 0 then Continue;
    if i > 7 then Break;
    line := line + IntToStr(i);
  end;
  Writeln(line);
  i := 0;
  repeat
    i := i + 3;
  until i > 10;
  Writeln(IntToStr(i));
  line := '';
  for i := 3 downto 1 do
    line := line + IntToStr(i);
  Writeln(line);
end.
