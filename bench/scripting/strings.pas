program strings;
var
  i, total: Integer;
  s, t: string;
begin
  total := 0;
  for i := 1 to 200000 do
  begin
    s := 'item' + IntToStr(i);
    t := Copy(s, 2, 3) + UpperCase(s);
    total := total + Length(t) + Pos('M', t);
  end;
  Writeln(IntToStr(total));
end.
